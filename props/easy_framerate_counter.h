#pragma once
// The frame-rate and device overlay: one label showing the device (processor, memory, graphics
// chip), the quality level and display mode, and the frame rate coloured green, yellow or red.
// Releasing `keyCode` hides and shows it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class EasyFramerateCounter : public engine::Behaviour {
  ENGINE_TYPE(EasyFramerateCounter, engine::Behaviour)
 public:
  // Set with the scene content, in this order.
  bool PcSpecs = true;
  bool QualitySpecs = true;
  bool visible = true;
  engine::KeyCode keyCode = engine::KeyCode::None;  // none: the counter cannot be toggled
  engine::Ref<engine::Text> FramerateCounterText;

  void Initialisation();
  // One smoothing step; 1 / the new smoothed frame time.
  float GetFrameRate();

  // The colour tag of a whole-number rate: green from 45, yellow from 25, red below.
  static std::string_view ColorTag(int fps);

  static void Describe(engine::TypeBuilder<EasyFramerateCounter>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  // The rate shown: 1 / the smoothed frame time, or the last finite rate once that time is 0.
  int ShownRate();

  float deltaTime = 0;
  std::string pcSpecs;
  std::string qualitySettings;
  std::vector<std::string> qualityLevels;
  int lastRate_ = 0;
};

}  // namespace game
