// The vault's naming rules against the table of cases the web edition's browser host runs too
// (ui/bridge/navigateur/regles.test.ts): a vault or a backup folder written by one must read the
// same in the other.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/atomic_write.h"
#include "core/free_name.h"
#include "core/generations.h"
#include "core/vault_marker.h"
#include "core/vault_naming.h"

namespace core = kermela::core;
namespace json = boost::json;

namespace {

const json::object& table() {
    // The function-local static reads and parses the fixture once, on the first call, and every
    // test then shares it. A missing file gives empty text, which json::parse rejects by throwing.
    static const json::value v = [] {
        std::ifstream in(KERMELA_FIXTURES_DIR "/regles-coffre.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return json::parse(s.str());
    }();
    return v.as_object();
}

// as_string throws when the cell is not a JSON string, so a malformed table fails the test instead
// of passing silently.
std::string text(const json::value& v) { return std::string(v.as_string()); }

// at throws when the named section is absent from the table.
const json::array& rows(const char* name) { return table().at(name).as_array(); }

}  // namespace

TEST(SharedVaultRules, SafeSegments) {
    // Each row is [input, expected segment].
    for (const auto& r : rows("segments")) {
        const auto& c = r.as_array();
        EXPECT_EQ(core::assainir_segment(text(c[0])), text(c[1])) << "for " << c[0];
    }
}

TEST(SharedVaultRules, Extensions) {
    // Each row is [name, stem, extension].
    for (const auto& r : rows("extensions")) {
        const auto& c = r.as_array();
        const auto parts = core::separer_extension(text(c[0]));
        EXPECT_EQ(parts.stem, text(c[1])) << "for " << c[0];
        EXPECT_EQ(parts.extension, text(c[2])) << "for " << c[0];
    }
}

TEST(SharedVaultRules, FreeNameCandidates) {
    for (const auto& r : rows("candidats")) {
        const auto& c = r.as_array();
        // Each row is [name, index, expected]. to_number throws unless the index converts exactly
        // to an unsigned 64-bit value.
        EXPECT_EQ(core::candidate_name(text(c[0]), c[1].to_number<std::uint64_t>()), text(c[2])) << "for " << c[0];
    }
}

TEST(SharedVaultRules, UnfinishedWrites) {
    // Each row is [name, whether it counts as an unfinished write].
    for (const auto& r : rows("temporaires")) {
        const auto& c = r.as_array();
        EXPECT_EQ(core::is_temporary_name(text(c[0])), c[1].as_bool()) << "for " << c[0];
    }
}

TEST(SharedVaultRules, MarkerText) {
    // Each row is [raw text, escaped text].
    for (const auto& r : rows("json")) {
        const auto& c = r.as_array();
        EXPECT_EQ(core::echapper_json(text(c[0])), text(c[1])) << "for " << c[0];
    }
}

TEST(SharedVaultRules, Pruning) {
    for (const auto& r : rows("generations")) {
        const auto& g = r.as_object();
        std::vector<std::string> names, expected;
        for (const auto& n : g.at("noms").as_array()) names.push_back(text(n));
        for (const auto& n : g.at("supprimes").as_array()) expected.push_back(text(n));
        // The fields fill RetentionPolicy by position, recent count first, then days.
        const core::RetentionPolicy policy{g.at("recentes").to_number<std::uint64_t>(), g.at("jours").to_number<std::uint64_t>()};
        // The vectors are compared whole, so the deleted names must come back in the table's
        // order, and "cas" labels the failing row.
        EXPECT_EQ(core::generations_to_delete(names, text(g.at("prefixe")), policy), expected) << text(g.at("cas"));
    }
}
