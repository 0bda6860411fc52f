// kermela-store-kill FILE write — runs save cycles on the local store's database at FILE,
//   through the store's command family, as fast as it can, printing each cycle's number on
//   stdout once its commit has returned. Meant to be killed (kill -9) at any moment.
// kermela-store-kill FILE check — reads the database back and prints the number of the cycle
//   it holds, or fails (exit 2) when its content is not exactly that of one whole cycle.
//
// A cycle is what the page's save cycle writes, with the sizes of a real case file: the
// active case file's record (about 39 000 characters, 30 case files taking turns), the tray
// index naming the cycle, a snapshot of the cycle, and the removal of the snapshot that falls
// out of the last twelve; all in one batch. The content after cycle C is a function of C
// alone, so the check compares the whole store with what cycle C must have left.
#include <boost/json.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/store_commands.h"

namespace {

namespace json = boost::json;
using kermela::core::StoreAccess;

constexpr long kCaseFiles = 30;
constexpr long kSnapshotsKept = 12;

std::string id_of(long cycle) { return "d_" + std::to_string(cycle % kCaseFiles); }
std::string record_key(long cycle) { return "orvane:dossier:" + id_of(cycle); }
std::string snapshot_key(long cycle) { return "orvane:snap:" + id_of(cycle) + ":" + std::to_string(cycle); }

std::string record(long cycle) {
    std::string journal;
    journal.reserve(39000);
    const std::string line = "{\"mois\":\"2026-03\",\"montant\":" + std::to_string(cycle) + ",\"source\":\"salaire\"},";
    while (journal.size() + line.size() < 39000) journal += line;
    return "{\"id\":\"" + id_of(cycle) + "\",\"cycle\":" + std::to_string(cycle) + ",\"journal\":[" + journal + "{}]}";
}

std::string index(long cycle) {
    std::string ids;
    for (long k = 0; k < kCaseFiles && k < cycle; ++k) ids += (k ? ",\"d_" : "\"d_") + std::to_string(k) + "\"";
    return "{\"schemaBac\":1,\"ids\":[" + ids + "],\"actifId\":\"" + id_of(cycle) + "\",\"cycle\":" +
           std::to_string(cycle) + "}";
}

// Everything the store must hold after cycle C (nothing for C = 0).
std::map<std::string, std::string> expected_after(long c) {
    std::map<std::string, std::string> out;
    if (c == 0) return out;
    out["orvane:bac"] = index(c);
    for (long j = c; j > 0 && j > c - kCaseFiles; --j) out[record_key(j)] = record(j);
    for (long j = c; j > 0 && j > c - kSnapshotsKept; --j) out[snapshot_key(j)] = "instantané " + std::to_string(j);
    return out;
}

// The cycle the store holds, or -1 (with the reason on stderr) when it holds no whole cycle.
long held_cycle(StoreAccess& access) {
    auto answer = kermela::core::dispatch_store_json("magasin:lire_tout", "{}", access);
    if (!answer) {
        std::fprintf(stderr, "read failed: %s\n", answer.error().c_str());
        return -1;
    }
    std::map<std::string, std::string> held;
    const json::value content = json::parse(answer.value());
    for (const json::value& pair : content.at("entrees").as_array())
        held[std::string(pair.at(0).as_string())] = std::string(pair.at(1).as_string());
    long c = 0;
    if (auto it = held.find("orvane:bac"); it != held.end()) c = json::parse(it->second).at("cycle").to_number<long>();
    if (held != expected_after(c)) {
        std::fprintf(stderr, "the store is not the content of cycle %ld (%zu keys)\n", c, held.size());
        return -1;
    }
    return c;
}

int write_cycles(StoreAccess& access) {
    long c = held_cycle(access);
    if (c < 0) return 2;
    for (;;) {
        ++c;
        json::array writes{json::array{record_key(c), record(c)}, json::array{"orvane:bac", index(c)},
                           json::array{snapshot_key(c), "instantané " + std::to_string(c)}};
        json::array removals;
        if (c > kSnapshotsKept) removals.emplace_back(snapshot_key(c - kSnapshotsKept));
        const std::string args = json::serialize(json::object{{"ecritures", writes}, {"retraits", removals}});
        if (auto done = kermela::core::dispatch_store_json("magasin:ecrire_lot", args, access); !done) {
            std::fprintf(stderr, "cycle %ld failed: %s\n", c, done.error().c_str());
            return 1;
        }
        std::printf("%ld\n", c);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "write") != 0 && std::strcmp(argv[2], "check") != 0)) {
        std::fprintf(stderr, "usage: %s FILE write|check\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file = argv[1];
    StoreAccess access([file]() -> kermela::core::Result<std::filesystem::path> { return file; });
    if (std::strcmp(argv[2], "write") == 0) return write_cycles(access);
    const long c = held_cycle(access);
    if (c < 0) return 2;
    std::printf("%ld\n", c);
    return 0;
}
