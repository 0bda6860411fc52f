// Serving the application's own URI scheme from WebKitGTK: wx's handler cannot set response
// headers, so the scheme is registered on the web view's context directly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kermela::platform {

struct SchemeRequest {
    std::string uri;
    std::string method;                         // "GET", "POST", ...
    std::string path;                           // decoded, without query
    std::map<std::string, std::string> headers;  // names in lower case
    std::vector<std::uint8_t> body;
    std::string view_uri;                       // the address shown by the web view that asked
};

struct SchemeResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
};

// A request that may be answered later (the bridge queues calls). Answered with an error
// when dropped unanswered, so the page's promise never hangs.
class PendingSchemeRequest {
public:
    virtual ~PendingSchemeRequest() = default;
    virtual void finish(SchemeResponse response) = 0;
};

using SchemeHandler = std::function<void(std::shared_ptr<PendingSchemeRequest>, SchemeRequest)>;

// Registers `scheme` on the context of the web view (a WebKitWebView*), marked secure so the
// page gets a secure context and a stable origin of its own.
void register_scheme(void* webkit_web_view, const std::string& scheme, SchemeHandler handler);

}  // namespace kermela::platform
