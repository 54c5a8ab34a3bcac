#pragma once
// --check-camera: every frame of play, the main camera must stand at least a metre from the
// upper body of the form the player is, above the ground under it, with nothing of the level
// between it and that upper body. Frames without a form (a transformation), in the aiming view
// (the camera hangs from the gun) and outside a level are not checked. At the end of the run
// Report() prints how many frames were checked and failed, and the worst frame.
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

class CameraCheck {
 public:
  static constexpr float kMinDistance = 1;

  // After each frame the world has stepped.
  void AfterFrame(engine::World& world);
  // Prints the lines "camera check: ..." and returns whether every checked frame passed.
  bool Report() const;

 private:
  struct Frame {
    long long frame = -1;
    std::string where;  // the level and the form
    float distance = 0;  // metres from the camera to the upper body
    float height = 0;    // metres above the ground under the camera
    std::string blockedBy;
    float Margin() const;
  };
  long long checked_ = 0;
  long long failed_ = 0;
  Frame worst_;
  Frame firstFailed_;
};

}  // namespace app
