#pragma once
// A level's introduction typed into a text widget letter by letter, with the OK button shown
// three seconds after start. Both count real time, so they run while the game is paused.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class AutoType : public engine::Behaviour {
  ENGINE_TYPE(AutoType, engine::Behaviour)
 public:
  // Set with the scene content.
  float letterPause = 1;  // real seconds after each typed letter
  engine::AudioClipRef letterSound;  // typing sound (not played)
  engine::Ref<engine::AudioSource> sound;  // its source (not played either)
  std::vector<std::string> Instruction;  // introduction per level: entry n - 1 for level n
  std::string message;  // the text being typed
  engine::Ref<engine::Text> insTructionText;
  engine::Ref<engine::GameObject> okBtn;

  engine::Routine TypeText();
  engine::Routine StartButton();

  static void Describe(engine::TypeBuilder<AutoType>& t);

 protected:
  void Start() override;
};

}  // namespace game
