#pragma once
// JSON for game code. Objects keep their members in the order they were added or read, so a
// file written from a record lists its members in the record's order.
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
