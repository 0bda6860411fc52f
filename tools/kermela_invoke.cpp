// kermela-invoke NAME 'JSON' — runs one backend command with the real platform services.
// With "-" in place of the JSON, the arguments are read from standard input (for payloads
// larger than one command-line argument may be). Prints the JSON answer on stdout (exit 0), or the error text on stderr (exit 1).
// User folders come from the environment (HOME, XDG_CONFIG_HOME, XDG user dirs), so tests
// point them at a temporary folder.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "core/dispatch.h"
#include "platform/linux.services.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s NAME ['JSON arguments' | -]\n", argv[0]);
        return 2;
    }
    std::string args = argc == 3 ? argv[2] : "{}";
    if (args == "-") args.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    auto services = kermela::core::make_linux_services();
    auto answer = kermela::core::dispatch_json(argv[1], args, *services);
    if (!answer) {
        std::fprintf(stderr, "%s\n", answer.error().c_str());
        return 1;
    }
    std::fwrite(answer.value().data(), 1, answer.value().size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
