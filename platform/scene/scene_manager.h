#pragma once
// Scenes registered by name and index. A load takes effect at the end of the frame: the old
// scene's objects go (with their routines and delayed calls), then the new scene is built.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

// Progress of an asynchronous load, polled each frame.
struct AsyncLoad {
  float progress = 0;  // 0..1
  bool isDone = false;
  // While false the load stops at 0.9 and the scene does not switch.
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void Register(std::string name, int index, SceneBuilder builder);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  void LoadScene(std::string_view name);
  void LoadScene(int index);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
  // Frames an asynchronous load takes before it can switch.
  void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

  const std::string& ActiveSceneName() const { return activeName_; }
  // Whether the active scene is the one shown before the previous one (the player went back).
  bool CameBack() const { return !activeName_.empty() && activeName_ == beforePrevious_ && activeName_ != previous_; }
  int ActiveSceneIndex() const { return activeIndex_; }
  bool SwitchPending() const { return pending_.has_value(); }

  // Frame loop, at the end of the frame.
  void AdvanceAsync();
  void SwitchIfPending();

 private:
  struct Entry {
    std::string name;
    int index;
    SceneBuilder builder;
  };
  const Entry* FindEntry(std::string_view name) const;
  const Entry* FindEntry(int index) const;
  void Build(const Entry& entry);

  World& world_;
  std::vector<Entry> scenes_;
  std::optional<size_t> pending_;
  std::shared_ptr<AsyncLoad> async_;
  size_t asyncTarget_ = 0;
  int asyncFrames_ = 5;
  std::string activeName_;
  std::string previous_, beforePrevious_;
  int activeIndex_ = -1;
};

// The running world's scene manager, for game code.
class SceneLoader {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int index);
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
  static const std::string& ActiveSceneName();
  static int ActiveSceneIndex();
};

}  // namespace engine
