/*
 * Keeps the registered scenes and switches the world between them in two stages. A load request
 * just records the scene's place in scenes_: LoadScene in pending_, LoadSceneAsync in
 * asyncTarget_, which AdvanceAsync copies to pending_ once progress is full and activation is
 * allowed. SwitchIfPending then does the actual teardown and build. SceneLoader forwards to the
 * current world's manager.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace engine {

void SceneManager::Register(std::string name, int index, SceneBuilder builder) {
  for (auto& e : scenes_)
    if (e.name == name) {
      // Replaced in place, so the positions held in pending_ and asyncTarget_ still mean the same
      // scene.
      e.index = index;
      e.builder = std::move(builder);
      return;
    }
  scenes_.push_back({std::move(name), index, std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const { return FindEntry(name) != nullptr; }

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> out;
  for (const auto& e : scenes_) out.push_back(e.name);
  return out;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (const auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(int index) const {
  for (const auto& e : scenes_)
    if (e.index == index) return &e;
  return nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return;
  }
  // A position, not a pointer, since a later Register may reallocate scenes_. A second request
  // before the switch replaces the first.
  pending_ = static_cast<size_t>(e - scenes_.data());
}

void SceneManager::LoadScene(int index) {
  const Entry* e = FindEntry(index);
  if (!e) {
    Log::Error("Scene with index " + std::to_string(index) + " couldn't be loaded because it has not been added to the build");
    return;
  }
  pending_ = static_cast<size_t>(e - scenes_.data());
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) {
    LoadScene(name);  // reports it
    // This handle is not kept in async_, so it never advances, and a load already under way goes
    // on.
    auto failed = std::make_shared<AsyncLoad>();
    return failed;
  }
  async_ = std::make_shared<AsyncLoad>();
  asyncTarget_ = static_cast<size_t>(e - scenes_.data());
  return async_;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int index) {
  const Entry* e = FindEntry(index);
  if (!e) {
    LoadScene(index);
    return std::make_shared<AsyncLoad>();
  }
  return LoadSceneAsync(e->name);
}

void SceneManager::AdvanceAsync() {
  // With asyncFrames_ at 3, progress goes 0.3, 0.6, 0.9 over three calls.
  if (!async_ || pending_) return;
  // Loading runs to 0.9; the last tenth is the switch itself.
  async_->progress = std::min(0.9f, async_->progress + 0.9f / static_cast<float>(asyncFrames_));
  // The small tolerance absorbs rounding in the summed steps. While allowSceneActivation is false,
  // progress waits at 0.9.
  if (async_->progress >= 0.9f - 1e-6f && async_->allowSceneActivation) pending_ = asyncTarget_;
}

void SceneManager::SwitchIfPending() {
  if (!pending_) return;
  // Copied, because the builder may register scenes and move the array. pending_ is cleared before
  // Build, so a load requested during it survives for the next call.
  const Entry entry = scenes_[*pending_];
  pending_.reset();
  Build(entry);
}

void SceneManager::Build(const Entry& entry) {
  world_.DestroyScene();
  // By index: a hook may add a system.
  world_.ForEachSystem([&](System& s) { s.OnSceneUnloaded(world_); });
  // Changed only after the unload hooks, which still run with the old scene's name in activeName_.
  beforePrevious_ = previous_;
  previous_ = activeName_;
  activeName_ = entry.name;
  activeIndex_ = entry.index;
  // Taken out before the builder runs, so an async load started there is not marked finished with
  // this one.
  std::shared_ptr<AsyncLoad> finished = std::move(async_);
  async_.reset();
  {
    World::Batch batch(world_);
    if (entry.builder) entry.builder(world_);
  }
  world_.ForEachSystem([&](System& s) { s.OnSceneLoaded(world_); });
  // Reported done last, after the OnSceneLoaded hooks have run.
  if (finished) {
    finished->progress = 1;
    finished->isDone = true;
  }
}

void SceneLoader::LoadScene(std::string_view name) { World::Current().scenes().LoadScene(name); }
void SceneLoader::LoadScene(int index) { World::Current().scenes().LoadScene(index); }
std::shared_ptr<AsyncLoad> SceneLoader::LoadSceneAsync(std::string_view name) {
  return World::Current().scenes().LoadSceneAsync(name);
}
std::shared_ptr<AsyncLoad> SceneLoader::LoadSceneAsync(int index) {
  return World::Current().scenes().LoadSceneAsync(index);
}
const std::string& SceneLoader::ActiveSceneName() { return World::Current().scenes().ActiveSceneName(); }
int SceneLoader::ActiveSceneIndex() { return World::Current().scenes().ActiveSceneIndex(); }

}  // namespace engine
