# Kermela — the only commands a newcomer needs:
#   make run    installs what is missing, builds the shell and the page, starts the application
#   make test   builds everything and runs every test (native, unit, end-to-end)
#   make bench  runs the benchmarks under bench/
BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all setup ui native build run test bench clean

all: build

setup:
	@scripts/setup

ui: setup
	npx vite build --logLevel warn

native: ui
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR)

build: native

run: build
	$(BUILD_DIR)/kermela

test: build
	scripts/run-tests

bench: build
	scripts/run-bench

clean:
	rm -rf $(BUILD_DIR)
