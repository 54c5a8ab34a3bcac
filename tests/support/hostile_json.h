#pragma once
// Texts a new player's files might hold after a bad disk, an editor accident or a prank. Every
// reader of a JSON file is run over all of them: each must report the problem its own way and
// none may crash. `reads` tells what the JSON reader makes of each: most are a problem; the
// others are a value of the wrong kind or shape for most readers.
#include <string>
#include <vector>

namespace testing_support {

enum class Reads { Problem, Object, OtherValue };

struct HostileJson {
  const char* name;
  std::string text;
  Reads reads;
};

inline std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

inline const std::vector<HostileJson>& HostileJsonTexts() {
  using namespace std::string_literals;
  constexpr Reads Problem = Reads::Problem, Object = Reads::Object, OtherValue = Reads::OtherValue;
  static const std::vector<HostileJson> texts = {
      {"number beyond the double range", "1.5e+9999", Problem},
      {"negative number beyond the double range", "{\"Level\": -1e+9999}", Problem},
      {"long mantissa beyond the double range", "[123123e100000]", Problem},
      {"integer beyond 64 bits", "{\"Level\": 123456789012345678901234567890}", Object},
      {"deep arrays", Repeat("[", 50000) + Repeat("]", 50000), Problem},
      {"deep objects", Repeat("{\"a\":", 10000) + "1" + Repeat("}", 10000), Problem},
      {"invalid UTF-8 in a string", "{\"Name\": \"\xff\xfe\"}", Problem},
      {"invalid UTF-8 outside strings", "\xc3\x28", Problem},
      {"lone surrogate escape", "{\"Name\": \"\\ud800\"}", Problem},
      {"byte-order mark before an object", "\xef\xbb\xbf{}", Object},
      {"NUL after a number", "123\0garbage"s, Problem},
      {"NUL after an object", "{}\0{\"Level\": 3}"s, Problem},
      {"duplicate keys", "{\"Level\": 1, \"Level\": 2}", Problem},
      {"trailing garbage", "{} x", Problem},
      {"two values", "{}{}", Problem},
      {"empty file", "", Problem},
      {"only whitespace", " \n\t ", Problem},
      {"unterminated object", "{\"Level\": 1", Problem},
      {"number where an object is expected", "5", OtherValue},
      {"string where an object is expected", "\"text\"", OtherValue},
      {"array where an object is expected", "[]", OtherValue},
      {"null", "null", OtherValue},
  };
  return texts;
}

}  // namespace testing_support
