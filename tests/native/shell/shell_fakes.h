// Dialogs and a window that record what the shell asked of them instead of showing anything.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/dialogs.h"
#include "shell/shell_services.h"

namespace kermela::shell {

// Each request is appended to its list before any answer is given, so a test can check what was
// asked even when the call throws or returns nothing.
struct FakeDialogs final : Dialogs {
    std::vector<OpenDialogRequest> opened;
    std::vector<SaveDialogRequest> saved;
    std::vector<MessageRequest> messages;
    std::optional<std::vector<std::string>> files_answer;
    int message_answer = 0;
    // When set, message throws before while_message_shown runs, like a box that cannot be shown.
    bool message_throws = false;
    // Runs while a message box is up, as the box's own event loop would run other events.
    std::function<void()> while_message_shown;

    std::optional<std::vector<std::string>> choose_files(const OpenDialogRequest& r) override {
        opened.push_back(r);
        return files_answer;
    }
    // Always answers no path, as a cancelled save dialog would.
    std::optional<std::string> choose_save_path(const SaveDialogRequest& r) override {
        saved.push_back(r);
        return std::nullopt;
    }
    int message(const MessageRequest& r) override {
        messages.push_back(r);
        if (message_throws) throw std::runtime_error("no display");
        if (while_message_shown) while_message_shown();
        return message_answer;
    }
};

struct FakeWindow final : WindowControl {
    bool intercepted = false;
    int destroyed = 0;
    std::function<void(bool)> on_intercept;
    // A fixed state; the tests rely on the width 1280 and on focus being true.
    WindowState state() const override { return {1280, 860, 10, 20, false, false, true, true}; }
    void set_close_intercepted(bool on) override {
        intercepted = on;
        if (on_intercept) on_intercept(on);
    }
    void destroy_soon() override { ++destroyed; }
    std::vector<std::optional<std::string>> printed;
    std::optional<std::string> print_error;
    // Records the markup, with nullopt meaning the current page, then answers either print_error
    // as a failure or five bytes that begin a PDF header.
    core::Result<std::vector<std::uint8_t>> print_pdf(const std::optional<std::string>& markup) override {
        printed.push_back(markup);
        if (print_error) return core::fail(*print_error);
        return std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-'};
    }
    std::vector<std::string> languages;
    // Keeps every code it is given, so tests can count which ones got through.
    void set_interface_language(const std::string& code) override { languages.push_back(code); }
};

}  // namespace kermela::shell
