// Interim: the interface is fixed, the command table lands next.
#include "dispatch.h"

#include <boost/json/serialize.hpp>

namespace kermela::core {

Result<Answer> dispatch_raw(std::string_view name, const boost::json::object&,
                            const std::vector<std::uint8_t>*, Services&) {
    return fail("unknown command '" + std::string(name) + "'");
}

Result<boost::json::value> dispatch(std::string_view name, const boost::json::value&, Services& s) {
    auto r = dispatch_raw(name, {}, nullptr, s);
    return std::move(r).take_error();
}

Result<std::string> dispatch_json(std::string_view name, std::string_view, Services& s) {
    auto r = dispatch_raw(name, {}, nullptr, s);
    return std::move(r).take_error();
}

}  // namespace kermela::core
