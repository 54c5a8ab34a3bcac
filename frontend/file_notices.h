#pragma once
// The lines near the foot of the main menu that tells the player about their files: one the game
// could not use and kept aside, saves that are off in this run. Empty while there is nothing
// to tell.
#include <cstddef>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class FileNotices : public engine::Behaviour {
  ENGINE_TYPE(FileNotices, engine::Behaviour)
 public:
  engine::Ref<engine::Text> NoticeText;

  static void Describe(engine::TypeBuilder<FileNotices>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
  std::size_t shown_ = 0;  // notices on the line
};

}  // namespace game
