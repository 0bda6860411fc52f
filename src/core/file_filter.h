// One file-type filter of a file dialog, as the page describes it ({ nom, extensions }).
// An argument type of the command tables, so it is checked like every other argument.
#pragma once

#include <string>
#include <vector>

namespace kermela::core {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot: "json", "zip"; "*" for any
};

}  // namespace kermela::core
