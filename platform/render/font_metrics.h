#pragma once
// Widths of text in the font the UI renderer draws with (DejaVu Sans), read from the font file
// itself so that a headless run measures a label as the window draws it. Without the font
// installed the widths are an estimate a little wider than the font's.
#include <memory>
#include <string>

namespace engine {

class FontMetrics {
 public:
  // The UI font, loaded on first use.
  static const FontMetrics& Ui();

  explicit FontMetrics(const std::string& fontFile);
  ~FontMetrics();
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;

  // The advance width in pixels of UTF-8 `text` at a line height of `pixels`.
  float Width(const std::string& text, float pixels) const;
  // Whether the widths come from the font file.
  bool FromFont() const;

 private:
  struct Font;
  std::unique_ptr<Font> font_;
};

}  // namespace engine
