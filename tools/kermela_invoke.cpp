// kermela-invoke NAME 'JSON' — runs one backend command with the real platform services.
// With "-" in place of the JSON, the arguments are read from standard input (for payloads
// larger than one command-line argument may be). Prints the JSON answer on stdout (exit 0), or the error text on stderr (exit 1).
// User folders come from the environment (HOME, XDG_CONFIG_HOME, XDG user dirs), so tests
// point them at a temporary folder.
//
// The store's commands ("magasin:…") open the database in the user's data folder for the
// one call, as a second process would: while the application runs they are refused.
//
// kermela-invoke --contract — prints the declared contract of the backend commands, of the
// shell's services and of the store's commands as one JSON object, so the page's side can be
// held to it:
//   {"commands":[{"name":"chemin_coffre","args":[{"name":"sousDossier","type":"text"},…]},…],
//    "services":[{"name":"shell:boite_message","args":[…,{"name":"boutons","type":"optional_texts","max":3}]},…],
//    "store":[{"name":"magasin:ecrire_lot","args":[{"name":"ecritures","type":"text_pairs"},…]},…]}
#include <boost/json/serialize.hpp>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "core/command_table.h"
#include "core/dispatch.h"
#include "core/store_commands.h"
#include "platform/linux.services.h"
#include "shell/shell_services.h"

namespace {

int print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--contract") == 0) {
        const boost::json::object contract{
            {"commands", kermela::core::describe_table(kermela::core::command_table())},
            {"services", kermela::core::describe_table(kermela::shell::shell_service_table().rows())},
            {"store", kermela::core::describe_table(kermela::core::store_command_table().rows())}};
        return print(boost::json::serialize(contract));
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s NAME ['JSON arguments' | -]\n       %s --contract\n", argv[0], argv[0]);
        return 2;
    }
    std::string args = argc == 3 ? argv[2] : "{}";
    if (args == "-") args.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    auto services = kermela::core::make_linux_services();
    kermela::core::StoreAccess store(kermela::core::store_in_data_folder(*services));
    auto answer = kermela::core::is_store_command(argv[1])
                      ? kermela::core::dispatch_store_json(argv[1], args, store)
                      : kermela::core::dispatch_json(argv[1], args, *services);
    if (!answer) {
        std::fprintf(stderr, "%s\n", answer.error().c_str());
        return 1;
    }
    return print(answer.value());
}
