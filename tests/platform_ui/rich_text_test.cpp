/*
 * Checks how `<color=#...>` tags split a text into runs of one colour each, first with the parser
 * alone and then through the `Text` widget, which supplies the base colour. Anything that does not
 * form a valid tag stays in the text as ordinary characters.
 */
#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

const Color kBase = Color::White();
// The same bytes as the tags "#37e801" and, below, "#e80101", divided by 255 as the parsed colours
// are expected to be.
const Color kGreen{0x37 / 255.0f, 0xe8 / 255.0f, 0x01 / 255.0f, 1};
const Color kRed{0xe8 / 255.0f, 0x01 / 255.0f, 0x01 / 255.0f, 1};

TEST(RichText, ColourTagsParseIntoRuns) {
  // Colours nest: closing an inner tag returns to the outer colour, so "c" in the fifth case is
  // green again. Eight digits carry an alpha, here 80 in hexadecimal, or 128 / 255. A tag pair
  // with nothing inside gives no run.
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain", kBase}}},
      {"", {}},
      {"FPS: <color=#37e801>60</color>", {{"FPS: ", kBase}, {"60", kGreen}}},
      {"<color=#37E801>a</color>b<color=#e80101>c</color>", {{"a", kGreen}, {"b", kBase}, {"c", kRed}}},
      {"<color=#37e801>a<color=#e80101>b</color>c</color>d", {{"a", kGreen}, {"b", kRed}, {"c", kGreen}, {"d", kBase}}},
      {"<color=#e8010180>half</color>", {{"half", {kRed.r, kRed.g, kRed.b, 128 / 255.0f}}}},
      {"<color=#37e801>open to the end", {{"open to the end", kGreen}}},
      {"stray</color> close", {{"stray</color> close", kBase}}},
      {"<color=#zz0000>bad</color>", {{"<color=#zz0000>bad</color>", kBase}}},
      {"<color=red>named</color>", {{"<color=red>named</color>", kBase}}},
      {"<b>bold</b> and 1 < 2", {{"<b>bold</b> and 1 < 2", kBase}}},
      {"<color=#37e801></color>empty", {{"empty", kBase}}},
      {"<color=#37e801", {{"<color=#37e801", kBase}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
}

TEST(RichText, TextWidgetRunsUseItsColourAndCanTurnTagsOff) {
  World world;
  auto* text = world.CreateObject("Label")->AddComponent<Text>();
  text->color = Color::Red();
  text->SetText("FPS: <color=#37e801>60</color>");
  EXPECT_EQ(text->Runs(), (std::vector<TextRun>{{"FPS: ", Color::Red()}, {"60", kGreen}}));
  EXPECT_EQ(text->PlainText(), "FPS: 60");
  // The text is not set again after this switch, so the runs must follow the flag rather than an
  // earlier parse.
  text->richText = false;
  EXPECT_EQ(text->Runs(), (std::vector<TextRun>{{"FPS: <color=#37e801>60</color>", Color::Red()}}));
  EXPECT_EQ(text->PlainText(), "FPS: <color=#37e801>60</color>");
}

}  // namespace
