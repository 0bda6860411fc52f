// Reading a whole file into memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "result.h"

namespace kermela::core {

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path);

}  // namespace kermela::core
