/*
 * Derives runs and plain text from the current fields on each call; with richText off, tags stay
 * literal.
 */
#include "platform/ui/text.h"

namespace engine {

ENGINE_REGISTER(Text);

std::vector<TextRun> Text::Runs() const {
  if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, color}};
  return ParseRichText(text, color);
}

std::string Text::PlainText() const { return richText ? StripRichText(text) : text; }

}  // namespace engine
