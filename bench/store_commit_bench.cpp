// The local store's database, native side (the page's own part is measured in the page's
// benchmark):
//   1. one save cycle's batch with 30 case files stored (the active record of about 39 000
//      characters, the tray index, a snapshot written and the oldest dropped) committed
//      through magasin:ecrire_lot, with synchronous=FULL (what the program uses) and NORMAL;
//   2. the same cycle's durable-space write of today (every case file, whole, atomically),
//      which the database makes unnecessary;
//   3. magasin:lire_tout with 30 and with 60 case files (the native half of start-up).
// Each figure is the median of its runs with the fastest beside it: the machine is shared and
// noisy, so same-run comparisons mean more than absolute figures. Prints, never fails on a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "bench_sandbox.h"
#include "bench_timing.h"
#include "core/durable_space.h"
#include "core/store_commands.h"
#include "platform/linux.services.h"

namespace fs = std::filesystem;
namespace json = boost::json;
using kermela::core::Durability;
using kermela::core::StoreAccess;

using namespace kermela::bench;

namespace {

// A case file of 200 entries as the page stores it: about 39 000 characters.
std::string record(int id, int revision) {
    std::string journal;
    for (int e = 0; e < 200; ++e)
        journal += "{\"id\":\"" + std::to_string(1700000000000 + e) + "-ab" + std::to_string(e % 10) +
                   "\",\"annee\":2025,\"mois\":" + std::to_string(e % 12) +
                   ",\"source\":\"salaire\",\"montant\":1234.56,\"libelle\":\"Salaire net vers\u00e9\",\"note\":\"\"},";
    std::string text = "{\"id\":\"d_" + std::to_string(id) + "\",\"libelle\":\"Personne " + std::to_string(id) +
                       "\",\"revision\":" + std::to_string(revision) + ",\"journal\":[" + journal + "{}],\"suivi\":\"";
    // The profile, settings, budget and notes that make up the rest of a measured case file.
    while (text.size() < 38990) text += "Rendez-vous CPAM, pi\u00e8ces envoy\u00e9es. ";
    return text + "\"}";
}

std::string index_of(int case_files, int active) {
    std::string ids;
    for (int k = 0; k < case_files; ++k) ids += (k ? ",\"d_" : "\"d_") + std::to_string(k) + "\"";
    return "{\"schemaBac\":1,\"ids\":[" + ids + "],\"actifId\":\"d_" + std::to_string(active) + "\"}";
}

std::string call(StoreAccess& access, std::string_view name, const std::string& args) {
    auto r = kermela::core::dispatch_store_json(name, args, access);
    must(r.ok(), r.ok() ? "" : r.error());
    return std::move(r).value();
}

// A store holding `case_files` records, their index and twelve snapshots of case file 0.
void fill(StoreAccess& access, int case_files) {
    json::array writes;
    for (int k = 0; k < case_files; ++k) writes.emplace_back(json::array{"orvane:dossier:d_" + std::to_string(k), record(k, 1)});
    writes.emplace_back(json::array{"orvane:bac", index_of(case_files, 0)});
    for (int s = 0; s < 12; ++s) writes.emplace_back(json::array{"orvane:snap:d_0:" + std::to_string(s), record(0, s)});
    call(access, "magasin:ecrire_lot", json::serialize(json::object{{"ecritures", writes}}));
}

// The batch of save cycle `n` on case file 0.
std::string cycle_args(int n) {
    json::array writes{json::array{"orvane:dossier:d_0", record(0, n)}, json::array{"orvane:bac", index_of(30, 0)},
                       json::array{"orvane:snap:d_0:" + std::to_string(n + 12), record(0, n)}};
    json::array removals{"orvane:snap:d_0:" + std::to_string(n)};
    return json::serialize(json::object{{"ecritures", writes}, {"retraits", removals}});
}

StoreAccess store_at(const fs::path& file, Durability durability) {
    return StoreAccess([file]() -> kermela::core::Result<fs::path> { return file; }, {.durability = durability});
}

}  // namespace

int main() {
    const fs::path root = sandbox_home();
    auto services = kermela::core::make_linux_services();
    constexpr int kRuns = 60;

    std::printf("save cycle for one change, 30 case files of 200 entries stored; median of %d runs\n", kRuns);
    for (const auto& [durability, label] :
         {std::pair{Durability::full, "FULL  "}, std::pair{Durability::normal, "NORMAL"}}) {
        StoreAccess access = store_at(root / (std::string("cycle-") + label + ".sqlite"), durability);
        fill(access, 30);
        std::vector<std::string> args;
        for (int n = 0; n < kRuns; ++n) args.push_back(cycle_args(n));
        int n = 0;
        const Timing t = time_runs(kRuns, [&] { call(access, "magasin:ecrire_lot", args[n++]); });
        std::printf("  magasin:ecrire_lot, synchronous=%s %s  (batch of %.0f kB)\n", label, millis(t).c_str(),
                    args[0].size() / 1e3);
    }

    // Today's durable-space write of the same cycle: every stored key, whole, atomically.
    {
        StoreAccess access = store_at(root / "space.sqlite", Durability::full);
        fill(access, 30);
        json::object space;
        const json::value stored = json::parse(call(access, "magasin:lire_tout", "{}"));
        for (const json::value& pair : stored.at("entrees").as_array()) {
            const std::string key(pair.at(0).as_string());
            if (!key.starts_with("orvane:snap:")) space[key] = pair.at(1);
        }
        const std::string contenu = json::serialize(space);
        const Timing t = time_runs(15, [&] { must(kermela::core::ecrire_espace_durable(*services, contenu).ok(), "durable"); });
        std::printf("  ecrire_espace_durable (today, %.1f MB)   %s\n", contenu.size() / 1e6, millis(t).c_str());
    }

    std::printf("start-up, native half: magasin:lire_tout (open included)\n");
    for (const int case_files : {30, 60}) {
        const fs::path file = root / ("start-" + std::to_string(case_files) + ".sqlite");
        {
            StoreAccess access = store_at(file, Durability::full);
            fill(access, case_files);
        }
        std::size_t size = 0;
        const Timing t = time_runs(15, [&] {
            StoreAccess access = store_at(file, Durability::full);
            size = call(access, "magasin:lire_tout", "{}").size();
        });
        std::printf("  %d case files (%.1f MB answer)          %s\n", case_files, size / 1e6, millis(t).c_str());
    }

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
