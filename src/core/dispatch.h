// The single entry point of the backend commands: a command name and its named arguments in,
// one answer or one error text out. The shell's bridge, kermela-invoke and the tests all go
// through here.
#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "result.h"
#include "services.h"

namespace kermela::core {

// A command's answer: a JSON value, or (only for lire_document_coffre) the raw document
// bytes, kept out of JSON until the caller chooses how to carry them.
using Answer = std::variant<boost::json::value, std::vector<std::uint8_t>>;

// The JSON contract: `args` must be a JSON object; byte results come back as JSON arrays
// of integers 0–255.
Result<boost::json::value> dispatch(std::string_view name, const boost::json::value& args,
                                    Services& services);

// The same contract as text: JSON text in, JSON text out, with the same checks and the same
// error texts. Large byte arrays ("octets" in, document bytes out) take a specialised path.
Result<std::string> dispatch_json(std::string_view name, std::string_view args_json,
                                  Services& services);

// For a transport that carries bytes beside the JSON: `octets`, when non-null, is the value
// of the argument "octets" (which must then be absent from `args`); document bytes come back
// raw in the Answer.
Result<Answer> dispatch_raw(std::string_view name, const boost::json::object& args,
                            const std::vector<std::uint8_t>* octets, Services& services);

}  // namespace kermela::core
