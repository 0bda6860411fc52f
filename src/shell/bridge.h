// The command bridge: receives the page's calls from the own scheme, serves them one at a
// time in arrival order on the main thread (a modal dialog inside one call queues the next),
// and answers each with a JSON value, raw bytes or an error text. Calls go by name to one of
// three tables: the shell's services ("shell:"), the local store ("magasin:"), the backend
// commands (the rest).
#pragma once

#include <deque>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/services.h"
#include "core/store_commands.h"
#include "platform/wkg.scheme.h"
#include "shell/dialogs.h"
#include "shell/shell_services.h"

namespace kermela::shell {

class Bridge {
public:
    Bridge(Dialogs& dialogs, WindowControl& window, core::Services& services, core::StoreAccess& store,
           std::string token)
        : dialogs_(dialogs), window_(window), services_(services), store_(store), token_(std::move(token)) {}

    void serve(std::shared_ptr<platform::PendingSchemeRequest> pending, platform::SchemeRequest request);

    // The bytes of a large answer, once, for the ticket given with it.
    std::optional<std::vector<std::uint8_t>> take_ticket(const std::string& ticket);

    // Large answers kept at most for collection; a newer one evicts the oldest.
    static constexpr std::size_t kept_tickets = 4;

private:
    void answer(platform::PendingSchemeRequest& pending, const platform::SchemeRequest& request);

    Dialogs& dialogs_;
    WindowControl& window_;
    core::Services& services_;
    core::StoreAccess& store_;
    std::string token_;
    std::deque<std::pair<std::shared_ptr<platform::PendingSchemeRequest>, platform::SchemeRequest>> queue_;
    bool busy_ = false;
    // Answers not yet collected, oldest first; a page that never collects them cannot pile
    // up documents in memory.
    std::deque<std::pair<std::string, std::vector<std::uint8_t>>> tickets_;
};

}  // namespace kermela::shell
