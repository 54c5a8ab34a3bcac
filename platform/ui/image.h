#pragma once
// A picture on a widget, tinted by its colour. A filled image shows the part `FillAmount` of the
// picture (0..1; values outside are clamped), cut by the fill method: health bars, loading bars.
#include "platform/ui/graphic.h"
#include "platform/ui/picture_ref.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

class Image final : public Graphic {
  ENGINE_TYPE(Image, Graphic)
 public:
  PictureRef picture;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool preserveAspect = false;

  float FillAmount() const;
  void SetFillAmount(float amount);

  static void Describe(TypeBuilder<Image>& t) {
    t.Field("picture", &Image::picture);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("preserveAspect", &Image::preserveAspect);
  }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
