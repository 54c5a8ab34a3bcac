/*
 * Measures text by summing the advance widths of its code points, scaled to the asked line height.
 * The constructor loads the font file once; when that fails, font_ stays null and Width falls back
 * to a fixed share of the line height per code point.
 */
#include "platform/render/font_metrics.h"

#include <fstream>
#include <iterator>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>

namespace engine {

struct FontMetrics::Font {
  // info points into these bytes rather than copying them, so the two must live equally long.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

const FontMetrics& FontMetrics::Ui() {
  static const FontMetrics metrics(SHIFTBOT_UI_FONT);
  return metrics;
}

FontMetrics::FontMetrics(const std::string& fontFile) {
  std::ifstream in(fontFile, std::ios::binary);
  if (!in) return;
  auto font = std::make_unique<Font>();
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (font->bytes.empty() || !stbtt_InitFont(&font->info, font->bytes.data(), stbtt_GetFontOffsetForIndex(font->bytes.data(), 0)))
    return;
  font_ = std::move(font);
}

// Defined here because unique_ptr needs the complete Font to delete it.
FontMetrics::~FontMetrics() = default;

bool FontMetrics::FromFont() const { return font_ != nullptr; }

namespace {

// The next code point of UTF-8 text (a bad byte reads as itself).
unsigned NextCodePoint(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many bytes follow: C3 A9 gives 3, then 3 * 64 + 41 = 233.
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
  unsigned cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0f : extra == 1 ? c & 0x1f : c;
  while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  return cp;
}

}  // namespace

float FontMetrics::Width(const std::string& text, float pixels) const {
  float width = 0;
  if (!font_) {
    // DejaVu Sans averages a little under 0.6 of the line height per character of a label.
    for (size_t i = 0; i < text.size();) {
      NextCodePoint(text, i);
      width += 0.62f * pixels;
    }
    return width;
  }
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixels);
  for (size_t i = 0; i < text.size();) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(NextCodePoint(text, i)), &advance, &bearing);
    // Kerning between neighbouring characters isn't counted.
    width += advance * scale;
  }
  return width;
}

}  // namespace engine
