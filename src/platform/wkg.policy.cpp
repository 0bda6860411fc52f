/*
 * Installs one decide-policy handler that answers each navigation through the caller's predicate
 * and refuses every new-window request, after blocking the handlers connected before it; a create
 * handler that returns no view closes the other way a page could open a window.
 */
#include "platform/wkg.policy.h"

#include <webkit2/webkit2.h>

namespace kermela::platform {

namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    // The predicate is the heap copy made by restrict_navigation, alive while this handler stays
    // connected.
    auto* allowed = static_cast<std::function<bool(const std::string&)>*>(data);
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            webkit_policy_decision_ignore(decision);
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            // A request with no address is ignored without consulting the predicate.
            if (uri && (*allowed)(uri)) webkit_policy_decision_use(decision);
            else webkit_policy_decision_ignore(decision);
            // TRUE marks the decision as taken, so WebKit's default handling does not run for it.
            return TRUE;
        }
        default:
            return FALSE;  // responses keep WebKit's own handling
    }
}

}  // namespace

void restrict_navigation(void* webkit_web_view, std::function<bool(const std::string&)> allowed) {
    GObject* view = G_OBJECT(webkit_web_view);
    const guint decide = g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW);
    // Only our decision counts: the handlers already connected (wx's) are set aside.
    g_signal_handlers_block_matched(view, G_SIGNAL_MATCH_ID, decide, 0, nullptr, nullptr, nullptr);
    // Connected after the block, so this handler is not among the blocked ones; the destroy notify
    // deletes the heap predicate when the handler goes away.
    g_signal_connect_data(view, "decide-policy", G_CALLBACK(on_decide_policy),
                          new std::function<bool(const std::string&)>(std::move(allowed)),
                          [](gpointer p, GClosure*) { delete static_cast<std::function<bool(const std::string&)>*>(p); },
                          GConnectFlags(0));
    // A page could still ask for a window without a policy check; answer that with none.
    g_signal_connect(view, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                         return nullptr;
                     }),
                     nullptr);
}

}  // namespace kermela::platform
