#include "platform/ui/image.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Image);

// Content may hold any number; what the image shows is always within 0..1.
float Image::FillAmount() const { return std::isnan(fillAmount_) ? 0.0f : math::Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount); }

}  // namespace engine
