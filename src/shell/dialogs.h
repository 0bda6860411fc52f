// Native file dialogs and message boxes behind one interface, so the test build can answer
// them from a script while the product shows the real ones.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_filter.h"

namespace kermela::shell {

using core::FileFilter;

struct OpenDialogRequest {
    bool folder = false;
    bool multiple = false;
    std::string title;
    std::vector<FileFilter> filters;
    std::string default_path;
};

struct SaveDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string default_path;
};

enum class MessageKind { info, warning, error };

struct MessageRequest {
    std::string text;
    std::string title;
    MessageKind kind = MessageKind::info;
    std::vector<std::string> buttons;  // zero to three labels; none means one "OK" button
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen paths, or nullopt when cancelled.
    virtual std::optional<std::vector<std::string>> choose_files(const OpenDialogRequest&) = 0;
    virtual std::optional<std::string> choose_save_path(const SaveDialogRequest&) = 0;
    // The index of the button pressed; closing the box counts as the last button.
    virtual int message(const MessageRequest&) = 0;
};

std::unique_ptr<Dialogs> make_native_dialogs();

// The wildcard text of a wx file dialog: "Name (*.a;*.b)|*.a;*.b|..." ("" for no filter).
std::string wildcard_for(const std::vector<FileFilter>& filters);

}  // namespace kermela::shell
