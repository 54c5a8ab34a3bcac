#pragma once
// What every menu scene does on entry, and the loading screen of the selection scenes: an
// optional loading ad, then the next scene loaded asynchronously while a bar follows it.
#include <memory>

#include "core/scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace game::frontend {

// The world runs at normal speed and the sound is on.
void ResumeWorld();

// 1. With `loadingSequence`, the loading ad of placement `loadingSequenceID`, then 3 seconds
// of scaled time. 2. The asynchronous load of `next`, kept in `*async` for the bar.
engine::Routine LoadBehindLoadingScreen(bool loadingSequence, int loadingSequenceID, Scenes next,
                                        std::shared_ptr<engine::AsyncLoad>* async);

// The bar follows the load; from 0.9 on (the load is ready to switch) it shows full.
void ShowLoadProgress(const engine::AsyncLoad& async, engine::Image* bar);

}  // namespace game::frontend
