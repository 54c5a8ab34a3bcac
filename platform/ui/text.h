#pragma once
// A text label. With rich text on (the default) its colour tags are read into runs (rich_text.h);
// the renderer draws Runs().
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
ENGINE_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

class Text final : public Graphic {
  ENGINE_TYPE(Text, Graphic)
 public:
  std::string text;
  int fontSize = 14;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  // The text in coloured runs: tagged parts in their colour, the rest in `color`.
  std::vector<TextRun> Runs() const;
  // The text as it reads on screen, without tags.
  std::string PlainText() const;

  static void Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("richText", &Text::richText);
    t.Field("alignment", &Text::alignment);
  }
};

}  // namespace engine
