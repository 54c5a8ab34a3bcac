/*
 * Helpers shared by the menu scenes: logging a screen, restoring time and sound, and loading the
 * next scene while a bar follows. LoadBehindLoadingScreen writes the load through the caller's
 * pointer only after any ad wait, so that pointer must stay valid until then.
 */
#include "frontend/scene_loading.h"

#include "core/log_events.h"
#include "frontend/frontend_names.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/field_traits.h"
#include "platform/time/clock.h"
#include "services/vesk_ads_manager.h"

namespace game::frontend {

namespace {
constexpr float kLoadingAdSeconds = 3;
constexpr float kLoadReady = 0.9f;
}  // namespace

void LogScreenEvent(std::string_view name, std::string_view value) { LogEvents::Instance().Event(name, name, value); }

void ResumeWorld() {
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
}

engine::Routine LoadBehindLoadingScreen(bool loadingSequence, int loadingSequenceID, Scenes next,
                                        std::shared_ptr<engine::AsyncLoad>* async) {
  if (loadingSequence) {
    Vesk_AdsManager::ShowInterstitial(loadingSequenceID, kLoadingScreenLabel);
    // The wait runs on scaled time, so a time scale of 0 would hold the routine here; ResumeWorld
    // sets it to 1.
    co_await engine::WaitForSeconds(kLoadingAdSeconds);
  }
  *async = engine::SceneLoader::LoadSceneAsync(engine::EnumName(next));
}

void ShowLoadProgress(const engine::AsyncLoad& async, engine::Image* bar) {
  if (!bar) return;
  // 0.45 shows as 0.45, while 0.9 jumps to a full bar.
  bar->SetFillAmount(async.progress >= kLoadReady ? 1.0f : async.progress);
}

}  // namespace game::frontend
