/*
 * Runs page calls one at a time: serve queues each request and, unless a call is already running,
 * drains the queue through answer. answer checks the caller, parses the call, routes it by name
 * and finishes the pending request once on each path it can take. Large byte results are held as
 * tickets that take_ticket hands out once.
 */
#include "shell/bridge.h"

#include "core/dispatch.h"
#include "shell/bridge_protocol.h"

namespace kermela::shell {

void Bridge::serve(std::shared_ptr<platform::PendingSchemeRequest> pending, platform::SchemeRequest request) {
    queue_.emplace_back(std::move(pending), std::move(request));
    if (busy_) return;  // a call is still running (a dialog's own event loop brought us here)
    busy_ = true;
    // Requests queued by re-entrant serve calls while answer runs are picked up here, in arrival
    // order.
    while (!queue_.empty()) {
        // Moved out and popped before answering, so a re-entrant serve that appends to queue_
        // touches nothing answer is using.
        auto [p, r] = std::move(queue_.front());
        queue_.pop_front();
        answer(*p, r);
    }
    busy_ = false;
}

void Bridge::answer(platform::PendingSchemeRequest& pending, const platform::SchemeRequest& request) {
    platform::SchemeResponse response;
    // A rejected caller gets a 403 before anything is parsed or dispatched.
    if (!caller_allowed(request.headers, request.method, request.view_uri, token_)) {
        response.status = 403;
        response.content_type = std::string(error_type);
        std::string_view text = "Appel du pont refusé.";
        response.body.assign(text.begin(), text.end());
        pending.finish(std::move(response));
        return;
    }
    auto call = parse_bridge_call(request.headers, request.body);
    // A placeholder; every branch below replaces it.
    core::Result<core::Answer> result = core::fail("");
    if (!call) {
        result = std::move(call).take_error();
    } else {
        auto& c = call.value();
        const std::span<const std::uint8_t> bytes = c.octets ? std::span<const std::uint8_t>(*c.octets)
                                                             : std::span<const std::uint8_t>();
        // Null when no raw bytes came, so "no octets" stays distinct from an empty octet block;
        // the backend path gets a pointer to the vector itself instead of the span.
        const auto* octets = c.octets ? &bytes : nullptr;
        if (core::is_store_command(c.command)) {
            result = core::store_command_table().call(c.command, c.args, octets, store_);
        } else if (is_shell_service(c.command)) {
            ShellContext context{dialogs_, window_, services_};
            result = shell_service_table().call(c.command, c.args, octets, context);
        } else {
            result = core::dispatch_raw(c.command, c.args, c.octets ? &*c.octets : nullptr, services_);
        }
    }
    if (result) {
        if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&result.value());
            bytes && bytes->size() >= ticket_threshold) {
            std::string ticket = random_hex(32);
            // With four tickets held, a fifth evicts the oldest, which can then no longer be
            // redeemed.
            if (tickets_.size() >= kept_tickets) tickets_.pop_front();
            tickets_.emplace_back(ticket, std::move(*bytes));
            response.content_type = std::string(ticket_type);
            response.body.assign(ticket.begin(), ticket.end());
            response.headers.emplace_back("Cache-Control", "no-store");
            pending.finish(std::move(response));
            return;
        }
    }
    auto encoded = encode_answer(std::move(result));
    response.content_type = std::move(encoded.content_type);
    response.body = std::move(encoded.body);
    response.headers.emplace_back("Cache-Control", "no-store");
    pending.finish(std::move(response));
}

}  // namespace kermela::shell

namespace kermela::shell {

// A linear search over at most kept_tickets entries; the entry is erased when taken, so redeeming
// the same ticket a second time gives nullopt.
std::optional<std::vector<std::uint8_t>> Bridge::take_ticket(const std::string& ticket) {
    for (auto it = tickets_.begin(); it != tickets_.end(); ++it) {
        if (it->first != ticket) continue;
        auto bytes = std::move(it->second);
        tickets_.erase(it);
        return bytes;
    }
    return std::nullopt;
}

}  // namespace kermela::shell
