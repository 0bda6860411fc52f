// Replacing a file's content so that a crash at any moment leaves either the old content or
// the new one: write a temporary file beside the target, flush it, rename it over the target,
// flush the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "result.h"

namespace kermela::core {

// The temporary file used for `target`: its last component + ".ecriture-tmp" in the same
// folder ("fichier.ecriture-tmp" when the path has no usable last component).
std::filesystem::path temporary_path_for(const std::filesystem::path& target);

struct AtomicWriteOptions {
    // Flushing costs time on large files; benchmarks turn it off to measure that cost.
    bool flush = true;
};

// The target's folder is not created. When the rename cannot be done, the temporary file is
// removed and the bytes are written to the target directly.
Result<void> ecrire_atomique(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             AtomicWriteOptions options = {});

}  // namespace kermela::core
