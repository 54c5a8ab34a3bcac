/*
 * Picks the introduction for the current level, empties the text widget and starts two independent
 * routines. One appends a letter per pause, the other shows the OK button, which can therefore
 * appear before the typing ends. The text typed so far is kept in the widget itself, so it has to
 * be emptied before typing starts.
 */
#include "level/auto_type.h"

#include <algorithm>

#include "core/game_manager.h"
#include "level/scene_switches.h"
#include "platform/core/log.h"
#include "platform/scene/register.h"

namespace game {

namespace {
constexpr float kOkButtonSeconds = 3;

// Bytes of the UTF-8 letter that starts with `lead`, so a letter is never typed in halves.
size_t LetterLength(unsigned char lead) {
  // Tested from the highest lead byte down, since each range lies above the next: 0xE2 gives 3,
  // 0xC3 gives 2. ASCII and stray continuation bytes count as one, so typing always moves on.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void AutoType::Start() {
  const int level = GameManager::Instance().CurrentLevel;
  if (level >= 1 && level <= static_cast<int>(Instruction.size())) {
    message = Instruction[static_cast<size_t>(level - 1)];
  } else {
    engine::Log::Error("No introduction text for Level->" + std::to_string(level) + " in the inspector !");
    // With an empty message TypeText ends at once, while the OK button still comes.
    message.clear();
  }
  if (engine::Text* text = insTructionText.Get()) text->SetText("");
  StartRoutine(TypeText());
  StartRoutine(StartButton());
}

engine::Routine AutoType::TypeText() {
  for (size_t at = 0; at < message.size();) {
    // Cut to the bytes left, so a letter broken off at the end of the message stops exactly at its
    // size.
    const size_t length = std::min(LetterLength(static_cast<unsigned char>(message[at])), message.size() - at);
    if (engine::Text* text = insTructionText.Get()) text->SetText(text->GetText() + message.substr(at, length));
    at += length;
    co_await engine::WaitForSecondsRealtime(letterPause);
  }
}

engine::Routine AutoType::StartButton() {
  co_await engine::WaitForSecondsRealtime(kOkButtonSeconds);
  SetActive(okBtn, true);
}

void AutoType::Describe(engine::TypeBuilder<AutoType>& t) {
  t.Field("letterPause", &AutoType::letterPause);
  t.Field("letterSound", &AutoType::letterSound);
  t.Field("sound", &AutoType::sound);
  t.Field("Instruction", &AutoType::Instruction);
  t.Field("message", &AutoType::message);
  t.Field("insTructionText", &AutoType::insTructionText);
  t.Field("okBtn", &AutoType::okBtn);
}

ENGINE_REGISTER(AutoType);

}  // namespace game
