// Document bytes through the text entry point, against plain file I/O of the same bytes in
// the same run (the machine is shared and noisy, so only same-run ratios mean much):
//   1. ecrire_document_coffre then lire_document_coffre of a 20 MB document through
//      dispatch_json, JSON byte-array parsing and printing included;
//   2. ecrire_espace_durable of a 5 MB text with and without the flushes to disk.
// Each figure is the median of several runs, with the fastest run beside it: on a shared,
// loaded machine the fastest run is the closer view of the code's own cost. It prints
// figures and never fails on a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_sandbox.h"
#include "bench_timing.h"
#include "core/atomic_write.h"
#include "core/dispatch.h"
#include "core/durable_space.h"
#include "core/json_bytes.h"
#include "platform/linux.services.h"

namespace fs = std::filesystem;

using namespace kermela::bench;

namespace {

// "median MB/s (fastest MB/s)" for `mb` megabytes.
std::string rate(double mb, Timing t) {
    char text[64];
    std::snprintf(text, sizeof text, "%8.1f MB/s (fastest %7.1f)", mb / t.median, mb / t.best);
    return text;
}

void plain_write(const fs::path& path, const std::vector<std::uint8_t>& bytes, bool flush) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    if (flush) ::fsync(fd);
    ::close(fd);
}

std::vector<std::uint8_t> plain_read(const fs::path& path) {
    std::vector<std::uint8_t> bytes(fs::file_size(path));
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
    return bytes;
}

}  // namespace

int main() {
    const fs::path root = sandbox_home();
    auto services = kermela::core::make_linux_services();

    constexpr std::size_t kDocumentBytes = 20 * 1000 * 1000;
    constexpr int kRuns = 7;
    std::vector<std::uint8_t> document(kDocumentBytes);
    std::mt19937_64 random(42);
    for (auto& b : document) b = static_cast<std::uint8_t>(random());
    const double mb = kDocumentBytes / 1e6;

    // The page's call, as text: built once, outside the timing.
    std::string write_args = "{\"sousDossier\":\"Bench__d_1\",\"nom\":\"scan.pdf\",\"racine\":\"" +
                             (root / "vault").string() + "\",\"octets\":";
    kermela::core::append_byte_array_json(write_args, document);
    write_args += "}";
    const std::string read_args =
        "{\"sousDossier\":\"Bench__d_1\",\"nom\":\"scan.pdf\",\"racine\":\"" + (root / "vault").string() + "\"}";

    const fs::path plain_path = root / "plain.bin";
    const Timing t_plain_write = time_runs(kRuns, [&] { plain_write(plain_path, document, false); });
    const Timing t_plain_write_flushed = time_runs(kRuns, [&] { plain_write(plain_path, document, true); });
    const Timing t_plain_read = time_runs(kRuns, [&] { must(plain_read(plain_path).size() == kDocumentBytes, "read"); });

    std::string answer;
    const Timing t_write = time_runs(kRuns, [&] {
        auto r = kermela::core::dispatch_json("ecrire_document_coffre", write_args, *services);
        must(r.ok(), r.ok() ? "" : r.error());
    });
    const Timing t_read = time_runs(kRuns, [&] {
        auto r = kermela::core::dispatch_json("lire_document_coffre", read_args, *services);
        must(r.ok(), r.ok() ? "" : r.error());
        answer = std::move(r).value();
    });
    std::string expected;
    kermela::core::append_byte_array_json(expected, document);
    must(answer == expected, "the document read back differs");

    // The parts on their own, for locating a slowdown: the atomic write (with and without its
    // flushes) and the two halves of the JSON cost.
    const fs::path atomic_path = root / "atomic.bin";
    const Timing t_atomic = time_runs(kRuns, [&] {
        must(kermela::core::ecrire_atomique(atomic_path, document, {.flush = true}).ok(), "atomic write");
    });
    const Timing t_atomic_unflushed = time_runs(kRuns, [&] {
        must(kermela::core::ecrire_atomique(atomic_path, document, {.flush = false}).ok(), "atomic write");
    });
    const Timing t_parse = time_runs(kRuns, [&] {
        must(kermela::core::split_octets_member(write_args).has_value(), "byte-array parse");
    });
    const Timing t_print = time_runs(kRuns, [&] {
        std::string text;
        kermela::core::append_byte_array_json(text, document);
        must(text.size() > kDocumentBytes, "byte-array print");
    });

    std::printf("20 MB document (%zu bytes, JSON call %.1f MB of text); median of %d runs\n", kDocumentBytes,
                write_args.size() / 1e6, kRuns);
    std::printf("  plain write               %s\n", rate(mb, t_plain_write).c_str());
    std::printf("  plain write + fsync       %s\n", rate(mb, t_plain_write_flushed).c_str());
    std::printf("  plain read                %s\n", rate(mb, t_plain_read).c_str());
    std::printf("  ecrire_document_coffre    %s  %.2fx plain write + fsync (median)\n", rate(mb, t_write).c_str(),
                t_plain_write_flushed.median / t_write.median);
    std::printf("  lire_document_coffre      %s  %.2fx plain read (median)\n", rate(mb, t_read).c_str(),
                t_plain_read.median / t_read.median);
    std::printf("  of which atomic write     %s (without flushes %.1f MB/s)\n", rate(mb, t_atomic).c_str(),
                mb / t_atomic_unflushed.median);
    std::printf("  of which JSON parse       %s of document bytes\n", rate(mb, t_parse).c_str());
    std::printf("  of which JSON print       %s of document bytes\n", rate(mb, t_print).c_str());

    // The durable space: 5 MB of JSON-like text, written as the save cycle does.
    std::string space;
    while (space.size() < 5 * 1000 * 1000)
        space += "{\"orvane:dossier:d_" + std::to_string(space.size()) + "\":\"{\\\"profil\\\":{\\\"nom\\\":\\\"Zo\u00e9\\\"}}\"},";
    const Timing t_flushed = time_runs(kRuns, [&] {
        must(kermela::core::ecrire_espace_durable(*services, space, {.flush = true}).ok(), "durable write");
    });
    const Timing t_unflushed = time_runs(kRuns, [&] {
        must(kermela::core::ecrire_espace_durable(*services, space, {.flush = false}).ok(), "durable write");
    });
    std::string space_args = "{\"contenu\":\"";
    for (char c : space) {
        if (c == '"' || c == '\\') space_args += '\\';
        space_args += c;
    }
    space_args += "\"}";
    const Timing t_command = time_runs(kRuns, [&] {
        auto r = kermela::core::dispatch_json("ecrire_espace_durable", space_args, *services);
        must(r.ok(), r.ok() ? "" : r.error());
    });
    std::printf("5 MB durable space (%zu bytes)\n", space.size());
    std::printf("  write without flushes     %s\n", millis(t_unflushed).c_str());
    std::printf("  write with flushes        %s  +%.2f ms (median)\n", millis(t_flushed).c_str(),
                (t_flushed.median - t_unflushed.median) * 1e3);
    std::printf("  ecrire_espace_durable     %s  whole command through dispatch_json\n", millis(t_command).c_str());

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
