#include "platform/core/json_reader.h"

#include <cstddef>
#include <iterator>
#include <new>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// A character iterator over the text that records how far the parser has read, so that a
// problem found while building the value (depth, a repeated key) has a place too.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, const char* begin, std::size_t* consumed)
      : at_(at), begin_(begin), consumed_(consumed) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    *consumed_ = static_cast<std::size_t>(at_ - begin_);
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char* begin_;
  std::size_t* consumed_;
};

// Builds the value from the parser's events, refusing what the grammar allows but the game
// does not (see the header). The first problem stops the parse.
template <class JsonType>
class ValueBuilder {
  using Json = JsonType;

 public:
  explicit ValueBuilder(const std::size_t& consumed) : consumed_(consumed) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(typename Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(typename Json::number_unsigned_t value) { return Add(value); }
  bool number_float(typename Json::number_float_t value, const typename Json::string_t&) { return Add(value); }
  bool string(typename Json::string_t& value) { return Add(std::move(value)); }
  bool binary(typename Json::binary_t& value) { return Add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(typename Json::string_t& name) {
    Open_& open = open_.back();
    if (!open.keys.insert(name).second) return Fail("the key \"" + name + "\" appears twice in one object");
    key_ = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    failedAt_ = position;
    what_ = Message(error.what());
    return false;
  }

  Json& Root() { return root_; }
  bool Failed() const { return !what_.empty(); }
  std::size_t FailedAt() const { return failedAt_; }
  const std::string& What() const { return what_; }

 private:
  struct Open_ {
    Json* value;
    std::unordered_set<std::string> keys;  // of an object, to refuse a repeated one quickly
  };

  // The library's text without its "[json.exception...]" tag and its own place, which the
  // problem gives as line and column.
  static std::string Message(std::string text) {
    if (text.rfind("[json.exception.", 0) == 0) {
      std::size_t end = text.find("] ");
      if (end != std::string::npos) text.erase(0, end + 2);
    }
    if (text.rfind("parse error", 0) == 0) {
      std::size_t colon = text.find(": ");
      if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
  }

  bool Fail(std::string what) {
    failedAt_ = consumed_;
    what_ = std::move(what);
    return false;
  }

  // Places a finished value in the innermost open array or object, or makes it the root.
  // Only the innermost container grows, so the pointers to the outer ones stay valid.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back().value;
    if (parent.is_array()) {
      auto& items = parent.template get_ref<typename Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = parent.template get_ref<typename Json::object_t&>();
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
      // The key is known to be new, so the member goes straight to the end of the object.
      members.emplace_back(std::move(key_), std::move(value));
      return &members.back().second;
    } else {
      return &members.emplace(std::move(key_), std::move(value)).first->second;
    }
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json empty) {
    if (static_cast<int>(open_.size()) >= kMaxJsonDepth)
      return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects");
    Json* placed = Place(std::move(empty));
    open_.push_back({placed, {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  const std::size_t& consumed_;
  Json root_;
  std::vector<Open_> open_;
  std::string key_;
  std::size_t failedAt_ = 0;
  std::string what_;
};

// A problem's text stays readable in a log line whatever bytes the file held.
std::string Printable(const std::string& text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

// The place of the byte at `offset` (the last one read when the parser stopped).
JsonProblem ProblemAt(std::string_view text, std::string_view file, std::size_t offset, std::string what) {
  JsonProblem problem;
  problem.file = std::string(file);
  problem.what = Printable(what);
  problem.line = 1;
  std::size_t lineStart = 0;
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') {
      ++problem.line;
      lineStart = i + 1;
    }
  problem.column = static_cast<int>(end - lineStart) + 1;
  return problem;
}

}  // namespace

std::string JsonProblem::Where() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

std::string JsonProblem::Text() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

namespace {

// 1. A NUL byte is a problem where it stands. 2. Parse the whole text, building the value and
// stopping at the first problem. 3. The value, or the problem with its place.
template <class JsonType>
BasicJsonResult<JsonType> Read(std::string_view text, std::string_view file) {
  BasicJsonResult<JsonType> result;
  if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    result.problem = ProblemAt(text, file, nul, "a NUL byte in the text");
    return result;
  }
  std::size_t consumed = 0;
  ValueBuilder<JsonType> builder(consumed);
  try {
    const char* begin = text.data();
    CountingIterator first(begin, begin, &consumed);
    CountingIterator last(begin + text.size(), begin, &consumed);
    JsonType::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, /*strict=*/true);
  } catch (const std::bad_alloc&) {
    result.problem = ProblemAt(text, file, consumed, "too large to read into memory");
    return result;
  } catch (const std::exception& e) {
    result.problem = ProblemAt(text, file, consumed, e.what());
    return result;
  }
  if (builder.Failed()) {
    // The parser counts the character it stopped on as read: point at it.
    std::size_t at = builder.FailedAt();
    result.problem = ProblemAt(text, file, at > 0 ? at - 1 : 0, builder.What());
    return result;
  }
  result.value = std::move(builder.Root());
  return result;
}

}  // namespace

JsonResult ReadJson(std::string_view text, std::string_view file) { return Read<Json>(text, file); }

BasicJsonResult<nlohmann::json> ReadSortedJson(std::string_view text, std::string_view file) {
  return Read<nlohmann::json>(text, file);
}

}  // namespace engine
