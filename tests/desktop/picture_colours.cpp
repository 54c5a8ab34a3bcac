// Prints a PNG picture's width, height and number of distinct colours ("1280 720 1657");
// exits 1 when it cannot be read.
#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <unordered_set>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_colours FILE.png\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "picture_colours: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::unordered_set<uint32_t> colours;
  for (long i = 0; i < long(w) * h; ++i) {
    const unsigned char* p = pixels + i * 3;
    colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  stbi_image_free(pixels);
  std::printf("%d %d %zu\n", w, h, colours.size());
  return 0;
}
