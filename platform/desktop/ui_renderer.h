#pragma once
// Draws the widget trees over the 3D view with Dear ImGui's draw lists and its OpenGL 3 back end:
// images (tinted, filled, keeping their aspect), texts in their colour runs with the DejaVu Sans
// font, buttons' pressed, hovered and disabled looks, canvas-group opacity. Only the draw lists
// are used: the widgets, their layout and pointer routing are the engine's own.
#include <vector>

struct ImFont;
struct SDL_Window;

namespace engine {
class World;
}

namespace engine::desktop {

class TextureCache;
class UiPointer;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(SDL_Window* window, void* glContext);
  void Draw(World& world, TextureCache& textures, const UiPointer& pointer, int width, int height);

 private:
  ImFont* FontFor(float pixels) const;

  struct SizedFont {
    float size;
    ImFont* font;
  };
  std::vector<SizedFont> fonts_;
  bool ready_ = false;
};

}  // namespace engine::desktop
