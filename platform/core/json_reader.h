#pragma once
// The one way the game reads a JSON text: save file, preferences, project, scenes, templates,
// ad settings, scenario scripts, animation graphs and every file added later. Whatever the
// text holds, reading it never throws: it gives the value, or the one problem that stopped it
// with the file, the line and column, and what was wrong. Each caller then reports that
// problem its own way (a save file kept aside, a content problem counted, a script refused).
//
// What is refused beyond the JSON grammar:
//   - a NUL byte anywhere (the whole text is read; a NUL does not end it),
//   - a number beyond the range of a double (1.5e+9999),
//   - nesting deeper than kMaxJsonDepth arrays and objects,
//   - the same key twice in one object.
// Invalid UTF-8 and lone surrogates in escapes are syntax errors. A leading UTF-8 byte-order
// mark is skipped. Integers beyond 64 bits are read as doubles: callers check ranges.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace engine {

// Deep enough for any content the game ships (a dozen levels), shallow enough that every
// recursive walk of a value stays far from the end of the stack.
inline constexpr int kMaxJsonDepth = 128;

struct JsonProblem {
  std::string file;
  int line = 0;    // 1-based
  int column = 0;  // 1-based, counted in bytes
  std::string what;

  // "file:line:column: what"
  std::string Text() const;
  // "line L, column C: what", for messages that already name the file.
  std::string Where() const;
};

template <class JsonType>
struct BasicJsonResult {
  std::optional<JsonType> value;  // the whole text's value; empty when a problem stopped the read
  JsonProblem problem;            // set when `value` is empty

  explicit operator bool() const { return value.has_value(); }
};
using JsonResult = BasicJsonResult<Json>;

// Reads `text` whole as one JSON value, objects keeping their members in file order. `file`
// names it in the problem.
JsonResult ReadJson(std::string_view text, std::string_view file);
// The same, for the readers whose values keep their members sorted by key (content fields,
// scenario actions, animation graphs).
BasicJsonResult<nlohmann::json> ReadSortedJson(std::string_view text, std::string_view file);

}  // namespace engine
