// The contract kermela-invoke prints is what the page's side is checked against: it must list
// every command and every shell service, each with its arguments' names and types in order.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/store_commands.h"
#include "shell/shell_services.h"

namespace json = boost::json;

namespace {

// status holds what pclose reports and stays -1 when popen fails; out is all the command wrote to
// stdout.
struct Run {
    int status = -1;
    std::string out;
};

// Runs the command through the shell and reads stdout in chunks of up to 4096 bytes until fread
// returns 0. stderr is not captured.
Run run(const std::string& command) {
    Run r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    r.status = ::pclose(pipe);
    return r;
}

json::value contract() {
    // No display: the dump must not need one.
    const Run r = run("env -u DISPLAY -u WAYLAND_DISPLAY '" KERMELA_INVOKE_PATH "' --contract");
    EXPECT_EQ(r.status, 0);
    // json::parse throws on empty or malformed output, failing the test after the exit status has
    // already been checked.
    return json::parse(r.out);
}

// What the dump says of one table, as (name, [(argument, type)…]) rows.
using Row = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// Reads each entry's name and its arguments' names and types in printed order; other keys such as
// max are ignored here.
std::vector<Row> rows_of(const json::value& family) {
    std::vector<Row> out;
    for (const json::value& entry : family.as_array()) {
        Row row{std::string(entry.at("name").as_string()), {}};
        for (const json::value& arg : entry.at("args").as_array())
            row.second.emplace_back(arg.at("name").as_string(), arg.at("type").as_string());
        out.push_back(std::move(row));
    }
    return out;
}

// Builds the same rows from a declared table, naming each type with arg_type_name, so the dump is
// checked for order and spelling against the tables themselves.
template <class Rows>
std::vector<Row> rows_of_table(const Rows& table) {
    std::vector<Row> out;
    for (const auto& declared : table) {
        Row row{std::string(declared.name), {}};
        for (const auto& arg : declared.args)
            row.second.emplace_back(arg.name, kermela::core::arg_type_name(arg.type));
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

TEST(ContractDump, ListsEveryTableWholeWithoutADisplay) {
    const json::value dump = contract();
    ASSERT_TRUE(dump.is_object());
    // Exactly three top-level keys: commands, services and store.
    EXPECT_EQ(dump.as_object().size(), 3u);
    EXPECT_EQ(rows_of(dump.at("commands")), rows_of_table(kermela::core::command_table()));
    // The service and store tables are read through rows(), while command_table is iterated
    // directly.
    EXPECT_EQ(rows_of(dump.at("services")), rows_of_table(kermela::shell::shell_service_table().rows()));
    EXPECT_EQ(rows_of(dump.at("store")), rows_of_table(kermela::core::store_command_table().rows()));
}

TEST(ContractDump, NamesEveryShellServiceWithItsArguments) {
    using Args = std::vector<std::pair<std::string, std::string>>;
    const std::vector<Row> expected = {
        {"shell:choisir_fichiers",
         Args{{"dossier", "optional_flag"}, {"multiple", "optional_flag"}, {"titre", "optional_text"},
              {"filtres", "optional_filters"}, {"cheminParDefaut", "optional_text"}}},
        {"shell:choisir_enregistrement",
         Args{{"titre", "optional_text"}, {"filtres", "optional_filters"}, {"cheminParDefaut", "optional_text"}}},
        {"shell:boite_message",
         Args{{"texte", "text"}, {"titre", "optional_text"}, {"genre", "optional_text"}, {"boutons", "optional_texts"}}},
        {"shell:ecrire_fichier_texte", Args{{"chemin", "text"}, {"texte", "text"}}},
        {"shell:intercepter_fermeture", Args{{"actif", "optional_flag"}}},
        {"shell:detruire_fenetre", Args{}},
        {"shell:imprimer_pdf", Args{{"balisage", "optional_text"}}},
        {"shell:infos_application", Args{}},
        {"shell:langue_interface", Args{{"code", "text"}}},
        {"shell:etat_fenetre", Args{}},
    };
    const json::value dump = contract();
    EXPECT_EQ(rows_of(dump.at("services")), expected);
    // A bounded list says how many items it takes.
    EXPECT_EQ(dump.at("services").at(2).at("args").at(3), (json::value{{"name", "boutons"}, {"type", "optional_texts"}, {"max", 3}}));
    // The backend commands carry their byte arguments and counts under their own types.
    const auto commands = rows_of(dump.at("commands"));
    // 16 is the backend command count, so this must change whenever a command is added or removed.
    ASSERT_EQ(commands.size(), 16u);
    const auto write = std::find_if(commands.begin(), commands.end(), [](const Row& r) { return r.first == "ecrire_fichier"; });
    ASSERT_NE(write, commands.end());
    EXPECT_EQ(write->second, (Args{{"chemin", "text"}, {"octets", "bytes"}}));
}

TEST(ContractDump, NamesTheStoreCommandsWithTheirArguments) {
    using Args = std::vector<std::pair<std::string, std::string>>;
    const std::vector<Row> expected = {
        {"magasin:lire_tout", Args{}},
        {"magasin:ecrire_lot", Args{{"ecritures", "text_pairs"}, {"retraits", "optional_texts"}}},
        {"magasin:migrer", Args{{"entrees", "text_pairs"}}},
    };
    EXPECT_EQ(rows_of(contract().at("store")), expected);
}
