# Kermela — the only commands a newcomer needs:
#   make run    installs what is missing, builds the shell and the page, starts the application
#   make test   builds everything and runs every test (native, unit, end-to-end)
#   make bench  runs the benchmarks under bench/
#   make package builds the Debian package (build/kermela_<version>_<arch>.deb)
#   make web     builds the web edition into build/web (any static host serves it; see README)
#   make web-serve serves build/web on the loopback (http://127.0.0.1:8035/) to try it
BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all setup ui native build web web-serve run test bench package clean

all: build

setup:
	@scripts/setup

ui: setup
	npx vite build --logLevel warn

native: ui
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR)

build: native

web: setup
	npx vite build --mode web --logLevel warn

web-serve: web
	npx tsx scripts/servir-web.ts build/web 8035

run: build
	$(BUILD_DIR)/kermela

test: build web
	scripts/run-tests

bench: build
	scripts/run-bench

# Packs what the build made (nothing is compiled again): binary, icons, desktop entry, metainfo.
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR)
