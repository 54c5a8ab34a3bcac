/*
 * Feeds JSON text to ReadJson and checks that it yields either a parsed value or a problem that
 * says where and why reading stopped. The small tests pin down exact output, the nesting limit and
 * printable messages. A table then gives one text per kind of failure with its position, and a
 * shared set of hostile texts is checked for the kind of outcome alone.
 */
#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

#include "tests/support/hostile_json.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(JsonReader, ReadsAValueWholeKeepingMemberOrder) {
  // The text opens with the three bytes of a UTF-8 byte order mark, which must be skipped and not
  // reported as a syntax error.
  JsonResult read = ReadJson("\xef\xbb\xbf{\"b\": 1, \"a\": [true, null, 2.5, \"x\"], \"c\": {}}", "f.json");
  ASSERT_TRUE(read) << read.problem.Text();
  EXPECT_EQ(read.value->dump(), R"({"b":1,"a":[true,null,2.5,"x"],"c":{}})");
}

TEST(JsonReader, AcceptsNestingUpToTheLimit) {
  const int depth = kMaxJsonDepth;
  std::string text = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_TRUE(ReadJson(text, "f.json"));
  // One more pair of brackets makes kMaxJsonDepth + 1 openings, so the reader must stop at the
  // last of them, in column depth + 1.
  text = "[" + text + "]";
  JsonResult read = ReadJson(text, "f.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.problem.column, depth + 1);
}

// Each problem names its file, the line and column of the byte where reading stopped, and
// what was wrong.
TEST(JsonReader, ReportsWhereAndWhatStoppedIt) {
  struct Row {
    const char* name;
    std::string text;
    int line;
    int column;
    std::string what;
  };
  // Columns count from 1 and point at the last byte read: 1.5e+9999 fills columns 2 to 10 of its
  // line, so its overflow is reported at 10. The NUL row needs the s suffix, as a plain literal
  // would end at the NUL and lose "garbage".
  const Row rows[] = {
      {"syntax", "{\n  \"a\": 1,\n  x\n}", 3, 3, "syntax error while parsing object key"},
      {"number overflow", "{\"a\":\n 1.5e+9999}", 2, 10, "number overflow parsing '1.5e+9999'"},
      {"NUL byte", "123\0garbage"s, 1, 4, "a NUL byte in the text"},
      {"duplicate key", "{\"k\": 1,\n \"k\": 2}", 2, 4, "the key \"k\" appears twice in one object"},
      {"too deep", std::string(kMaxJsonDepth + 5, '['), 1, kMaxJsonDepth + 1, "nested deeper than"},
      {"invalid UTF-8", "[\"\xff\"]", 1, 3, "ill-formed UTF-8 byte"},
      {"lone surrogate", "[\"\\udc00\"]", 1, 8, "surrogate"},
      {"trailing garbage", "{} x", 1, 4, "expected end of input"},
      {"empty", "", 1, 1, "unexpected end of input"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    JsonResult read = ReadJson(row.text, "dir/f.json");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.problem.file, "dir/f.json");
    EXPECT_EQ(read.problem.line, row.line);
    EXPECT_EQ(read.problem.column, row.column);
    EXPECT_NE(read.problem.what.find(row.what), std::string::npos) << read.problem.what;
    EXPECT_EQ(read.problem.Text().rfind("dir/f.json:" + std::to_string(row.line) + ":", 0), 0u);
  }
}

TEST(JsonReader, ProblemTextsArePrintable) {
  JsonResult read = ReadJson("\xc3\x28\x01", "f.json");
  ASSERT_FALSE(read);
  // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where it
  // is unsigned they fail the second.
  for (char c : read.problem.what) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << read.problem.what;
}

TEST(JsonReader, HostileTextsGiveAValueOrAProblem) {
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    JsonResult read = ReadJson(row.text, "f.json");
    EXPECT_EQ(static_cast<bool>(read), row.reads != testing_support::Reads::Problem) << read.problem.Text();
    if (read) {
      EXPECT_EQ(read.value->is_object(), row.reads == testing_support::Reads::Object);
    } else {
      EXPECT_FALSE(read.problem.what.empty());
      EXPECT_GE(read.problem.line, 1);
      EXPECT_GE(read.problem.column, 1);
    }
  }
}

}  // namespace
}  // namespace engine
