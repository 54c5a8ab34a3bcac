#include "platform/desktop/ui_renderer.h"

#include "platform/desktop/gl/gl.h"
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/desktop/gl/texture_cache.h"
#include "platform/render/image_fill.h"
#include "platform/render/text_layout.h"
#include "platform/desktop/ui_pointer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine::desktop {
namespace {

// The looks of a button's own graphic, as multipliers of its colour.
constexpr float kHovered = 0.96f;
constexpr float kPressed = 0.78f;
constexpr float kDisabled = 0.78f;
constexpr float kDisabledAlpha = 0.5f;
// Font sizes baked into the atlas; a text uses the nearest one at least as large.
constexpr float kFontSizes[] = {16, 28, 48, 80};

ImU32 Packed(const Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, math::Clamp01(c.a * alpha)));
}

struct Look {
  float tint = 1;
  float alpha = 1;
};

// The look of a graphic that is a button's (on the button's own object).
Look ButtonLook(const Graphic& g, const UiPointer& pointer, const Rect& rect) {
  const Button* button = g.gameObject().GetComponent<Button>();
  if (!button) return {};
  if (!button->IsInteractable()) return {kDisabled, kDisabledAlpha};
  if (pointer.IsPressed(*button)) return {kPressed, 1};
  if (rect.Contains(pointer.MousePosition())) return {kHovered, 1};
  return {};
}

Color Tinted(Color c, const Look& look) { return {c.r * look.tint, c.g * look.tint, c.b * look.tint, c.a * look.alpha}; }

void DrawImage(ImDrawList& list, const Image& image, Rect rect, float alpha, const Look& look, TextureCache& textures,
               float screenHeight) {
  // 1. The picture (white without one) and, with preserveAspect, the rectangle fitted to it.
  GLuint texture = textures.Get(image.picture.path);
  int pw = 0, ph = 0;
  textures.Size(image.picture.path, pw, ph);
  if (image.preserveAspect && pw > 0 && ph > 0 && rect.width > 0 && rect.height > 0) {
    float scale = std::min(rect.width / pw, rect.height / ph);
    float w = pw * scale, h = ph * scale;
    rect = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
  }
  ImU32 colour = Packed(Tinted(image.color, look), alpha);
  auto screen = [screenHeight](Vector2 p) { return ImVec2(p.x, screenHeight - p.y); };
  // The texture's rows were flipped for OpenGL: v runs from the bottom.
  auto uv = [](Vector2 t) { return ImVec2(t.x, t.y); };

  // 2. Whole, or the filled part as a polygon or fan of textured triangles.
  ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
  if (image.type != ImageType::Filled || image.FillAmount() >= 1) {
    list.AddImage(id, screen({rect.x, rect.y + rect.height}), screen({rect.x + rect.width, rect.y}), ImVec2(0, 1),
                  ImVec2(1, 0), colour);
    return;
  }
  std::vector<FillPoint> shape = FillShape(rect, image.fillMethod, image.fillOrigin, image.FillAmount());
  if (shape.size() < 3) return;
  list.PushTextureID(id);
  const int triangles = int(shape.size()) - 2;
  list.PrimReserve(triangles * 3, int(shape.size()));
  ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const FillPoint& p : shape) list.PrimWriteVtx(screen(p.position), uv(p.uv), colour);
  for (int i = 0; i < triangles; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
  }
  list.PopTextureID();
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool UiRenderer::Init(SDL_Window* window, void* glContext) {
  // 1. A context that keeps no settings file and leaves the mouse cursor alone.
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

  // 2. DejaVu Sans at a few sizes (Latin with its accents), else ImGui's own font.
  static const ImWchar ranges[] = {0x0020, 0x024F, 0x2010, 0x2027, 0x2190, 0x21FF, 0};
  const char* file = SHIFTBOT_UI_FONT;
  if (std::filesystem::exists(file)) {
    for (float size : kFontSizes) fonts_.push_back({size, io.Fonts->AddFontFromFileTTF(file, size, nullptr, ranges)});
  } else {
    Log::Warning(std::string("UI font ") + file + " not found (install fonts-dejavu-core); using the built-in font");
    fonts_.push_back({13, io.Fonts->AddFontDefault()});
  }

  // 3. The back ends.
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(gl::kGlslVersion)) {
    Log::Error("The UI renderer did not start");
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

ImFont* UiRenderer::FontFor(float pixels) const {
  for (const SizedFont& f : fonts_)
    if (f.size >= pixels) return f.font;
  return fonts_.back().font;
}

void UiRenderer::Draw(World& world, TextureCache& textures, const UiPointer& pointer, int width, int height) {
  if (!ready_) return;
  // 1. A frame over the whole drawable area, in its pixels.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();

  // 2. The widgets, bottom first.
  UiSystem& ui = UiSystem::Of(world);
  ui.SetScreenSize({float(width), float(height)});
  const float h = float(height);
  for (const DrawItem& item : ui.DrawList()) {
    const Rect& r = item.screenRect;
    Look look = ButtonLook(*item.graphic, pointer, r);
    if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
      DrawImage(list, *image, r, item.alpha, look, textures, h);
    } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
      float pixels = std::max(1.0f, text->fontSize * ui.ScaleFactor(text->gameObject()));
      ImFont* font = FontFor(pixels);
      auto measure = [&](const std::string& s) { return font->CalcTextSizeA(pixels, FLT_MAX, 0, s.c_str()).x; };
      Rect box{r.x, h - (r.y + r.height), r.width, r.height};
      for (const PlacedRun& run : LayOutText(text->Runs(), text->alignment, box, pixels * 1.15f, measure))
        list.AddText(font, pixels, ImVec2(run.position.x, run.position.y), Packed(Tinted(run.color, look), item.alpha),
                     run.text.c_str());
    }
  }

  // 3. Drawn with the back end over what is in the framebuffer.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::desktop
