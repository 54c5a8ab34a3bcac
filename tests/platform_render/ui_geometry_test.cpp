// The geometry the UI renderer draws: which part of a filled image shows, and where the words of
// a text label go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/image_fill.h"
#include "platform/render/text_layout.h"

using namespace engine;

namespace {

// Area of a convex polygon or of a fan around its first point.
float Area(const std::vector<FillPoint>& shape, bool fan) {
  float area = 0;
  if (fan) {
    for (size_t i = 1; i + 1 < shape.size(); ++i) {
      Vector2 a = shape[i].position - shape[0].position, b = shape[i + 1].position - shape[0].position;
      area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
  }
  for (size_t i = 0; i < shape.size(); ++i) {
    Vector2 a = shape[i].position, b = shape[(i + 1) % shape.size()].position;
    area += a.x * b.y - a.y * b.x;
  }
  return std::fabs(area) / 2;
}

TEST(ImageFillTest, EveryMethodShowsItsShareOfTheRectangle) {
  const Rect rect{100, 50, 200, 100};
  struct Row {
    FillMethod method;
    int origin;
    float amount;
  };
  // Radial shares are of the angle; these sweeps end on lines that split the rectangle evenly,
  // so the angle's share is the area's share too.
  const Row rows[] = {
      {FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.6f},  {FillMethod::Vertical, 0, 0.5f},
      {FillMethod::Vertical, 1, 0.1f},    {FillMethod::Radial180, 0, 0.5f},   {FillMethod::Radial180, 3, 0.5f},
      {FillMethod::Radial360, 2, 0.25f},  {FillMethod::Radial360, 0, 0.5f},   {FillMethod::Radial360, 1, 0.75f},
      {FillMethod::Radial360, 3, 1.0f},
  };
  for (const Row& row : rows) {
    bool fan = row.method != FillMethod::Horizontal && row.method != FillMethod::Vertical;
    auto shape = FillShape(rect, row.method, row.origin, row.amount);
    ASSERT_GE(shape.size(), 3u);
    float expected = rect.width * rect.height * row.amount;
    EXPECT_NEAR(Area(shape, fan), expected, expected * 0.01f)
        << EnumName(row.method) << " origin " << row.origin << " amount " << row.amount;
    for (const FillPoint& p : shape) {
      EXPECT_GE(p.position.x, rect.x - 1e-3f);
      EXPECT_LE(p.position.x, rect.x + rect.width + 1e-3f);
      EXPECT_GE(p.position.y, rect.y - 1e-3f);
      EXPECT_LE(p.position.y, rect.y + rect.height + 1e-3f);
    }
  }
  EXPECT_TRUE(FillShape(rect, FillMethod::Radial360, 0, 0).empty()) << "nothing shows at 0";
}

TEST(ImageFillTest, FillsStartAtTheirOriginAndRadialOnesSweepClockwise) {
  const Rect unit{0, 0, 1, 1};
  // Horizontal from the right: the shown part hugs the right edge.
  auto right = FillShape(unit, FillMethod::Horizontal, 1, 0.25f);
  for (const FillPoint& p : right) EXPECT_GE(p.position.x, 0.75f - 1e-4f);
  // Radial 360 from the top, a quarter: clockwise from 12 o'clock is the upper right quarter.
  auto quarter = FillShape(unit, FillMethod::Radial360, 2, 0.25f);
  for (const FillPoint& p : quarter) {
    EXPECT_GE(p.position.x, 0.5f - 1e-4f);
    EXPECT_GE(p.position.y, 0.5f - 1e-4f);
  }
  EXPECT_NEAR(Area(quarter, true), 0.25f, 1e-3f);
  // Radial 90 from the lower left corner, half: the triangle above the diagonal.
  auto corner = FillShape(unit, FillMethod::Radial90, 0, 0.5f);
  for (const FillPoint& p : corner) EXPECT_GE(p.position.y, p.position.x - 1e-4f);
  EXPECT_NEAR(Area(corner, true), 0.5f, 1e-3f);
  // Picture coordinates follow the positions.
  for (const FillPoint& p : corner) EXPECT_EQ(p.uv, p.position);
}

// Every character 10 pixels wide, lines 20 high.
std::vector<PlacedRun> Lay(const std::vector<TextRun>& runs, TextAnchor anchor, Rect box) {
  return LayOutText(runs, anchor, box, 20, [](const std::string& s) { return 10.0f * s.size(); });
}

TEST(TextLayoutTest, WordsWrapAtTheLabelsWidthAndKeepTheirColours) {
  const Color white = Color::White(), green{0, 1, 0, 1};
  // "FPS: 60 and more" in a 100 pixel box: "FPS: 60" (70) fits, " and" would make 110.
  auto placed = Lay({{"FPS: ", white}, {"60", green}, {" and more", white}}, TextAnchor::UpperLeft, {0, 0, 100, 200});
  std::vector<std::string> texts;
  for (const PlacedRun& r : placed) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"FPS:", " ", "60", "and", " ", "more"}));
  EXPECT_EQ(placed[2].color, green);
  EXPECT_EQ(placed[2].position, Vector2(50, 0));
  EXPECT_EQ(placed[3].position, Vector2(0, 20)) << "the wrapped line starts at the left, one line down";
  // A line break is kept, and a word wider than the box gets a line of its own.
  auto broken = Lay({{"a\nbbbbbbbbbbbb c", white}}, TextAnchor::UpperLeft, {0, 0, 50, 200});
  ASSERT_EQ(broken.size(), 3u);
  EXPECT_EQ(broken[1].position, Vector2(0, 20));
  EXPECT_EQ(broken[2].text, "c");
  EXPECT_EQ(broken[2].position, Vector2(0, 40));
}

TEST(TextLayoutTest, AlignmentPlacesTheLinesInTheBox) {
  const Rect box{100, 10, 200, 100};
  struct Row {
    TextAnchor anchor;
    Vector2 at;  // where the word "hello" (50 wide, 20 high) starts
  };
  const Row rows[] = {
      {TextAnchor::UpperLeft, {100, 10}},   {TextAnchor::UpperRight, {250, 10}},
      {TextAnchor::MiddleCenter, {175, 50}}, {TextAnchor::LowerCenter, {175, 90}},
  };
  for (const Row& row : rows) {
    auto placed = Lay({{"hello", Color::White()}}, row.anchor, box);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].position, row.at) << EnumName(row.anchor);
  }
}

}  // namespace
