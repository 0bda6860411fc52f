// The native benchmarks run the real services; this gives them a home of their own in a
// temporary folder, so that even a run by hand never reads or writes the real user's folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"

namespace kermela::bench {

// Creates the temporary root, its "home" and "config" folders, and points HOME and
// XDG_CONFIG_HOME at them; returns the root.
inline std::filesystem::path sandbox_home() {
    namespace fs = std::filesystem;
    std::string root_text = (fs::temp_directory_path() / "kermela-bench.XXXXXX").string();
    must(::mkdtemp(root_text.data()) != nullptr, "temporary folder");
    const fs::path root = root_text;
    fs::create_directories(root / "home");
    fs::create_directories(root / "config");
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    return root;
}

}  // namespace kermela::bench
