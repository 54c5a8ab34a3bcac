#pragma once
// Reads the aim and fire buttons and the touch pad every frame and hands them to the aim and
// shoot component on the same object.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class aimNshoot;

class aimNshootInput : public engine::Behaviour {
  ENGINE_TYPE(aimNshootInput, engine::Behaviour)
 public:
  bool _debug = false;
  // The last values read.
  bool Aim = false;
  bool Fire = false;
  float TouchPadMouseX = 0;
  float TouchPadMouseY = 0;

  static void Describe(engine::TypeBuilder<aimNshootInput>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<aimNshoot> _aimNshoot;
};

}  // namespace game
