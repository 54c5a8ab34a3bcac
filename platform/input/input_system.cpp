/*
 * Turns calls that can come at any moment into state that holds still for one frame, and keeps a
 * replayable log of them. Between OnInput and OnEndFrame a change runs at once; outside it waits
 * in pending_, or in pendingAxes_ for movement, until the next OnInput. Controls store the frame
 * number of their last press and release, so "down" and "up" are comparisons with frame_ and need
 * no resetting. The named getters combine this state through map_ when asked, so a new mapping
 * applies from the next read.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/world.h"

namespace engine {

InputSystem::InputSystem() : bindings_(DefaultInputBindings()), map_(bindings_.ToMap()) {}

// Replaces whatever map_ held, including a map given through SetMap. Key state is untouched, so a
// key held during the change feeds its new names straight away.
void InputSystem::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  map_ = bindings_.ToMap();
}

// Starts at 1 to pass over None. A control that was never pressed has downFrame -1, which does not
// match a frame number from 0 up.
KeyCode InputSystem::KeyDownThisFrame() const {
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (keys_[static_cast<size_t>(i)].downFrame == frame_) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

// Looks at keys_ only; on-screen buttons live in virtualButtons_ and do not count.
bool InputSystem::AnyKeyHeld() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Control& c) { return c.held; });
}

InputSystem& InputSystem::Of(World& world) {
  if (InputSystem* s = world.GetSystem<InputSystem>()) return *s;
  return world.AddSystem<InputSystem>();
}

InputSystem* InputSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnInput(World& world) {
  // 1. A new frame: last frame's movement is gone, this frame's arrives.
  frame_ = world.clock().FrameCount();
  frameSeconds_ = world.clock().DeltaTime();
  world_ = &world;
  inFrame_ = true;
  if (recording_) {
    // What arrived since the last frame is stamped with this frame's time; the mouse's movement
    // as one action per axis.
    for (const auto& [axis, delta] : pendingAxes_) recordQueue_.push_back({{"do", "axis"}, {"device", axis}, {"value", delta}});
    // Needs world_ and the clock of the new frame, and is taken once, so everything queued between
    // two frames shares one time.
    const double at = RecordTime();
    const bool paused = world.clock().TimeScale() == 0;
    for (nlohmann::json& action : recordQueue_) {
      nlohmann::json stamped = {{"time", at}};
      if (paused) stamped["paused"] = true;
      stamped.update(action);
      recorded_.push_back(std::move(stamped));
    }
    recordQueue_.clear();
  }
  // Must follow the recording loop above, which still reads pendingAxes_. The clear after it
  // matters because a moved-from map has no guaranteed content.
  frameAxes_ = std::move(pendingAxes_);
  pendingAxes_.clear();
  // 2. Taps of the last frame end, then what arrived since the last frame takes effect.
  std::vector<std::function<void()>> releases = std::move(nextFrame_);
  // The list is moved out before it runs because Release can append to nextFrame_. Releases go
  // before the waiting changes: a key tapped in frame 5 and pressed again before frame 6 goes up
  // and then down in frame 6. The other way round, the press would find it still held and do
  // nothing, and the release would then drop it.
  nextFrame_.clear();
  for (auto& r : releases) r();
  std::vector<std::function<void()>> changes = std::move(pending_);
  pending_.clear();
  for (auto& c : changes) c();
}

void InputSystem::OnEndFrame(World&) { inFrame_ = false; }

void InputSystem::StartRecording() {
  recording_ = true;
  recorded_.clear();
  recordQueue_.clear();
}

double InputSystem::RecordTime() const {
  // The first physics step the input drives: the frame's next one, unless the frame ends first.
  if (!world_) return 0;
  const Clock& clock = world_->clock();
  // With fixed time 1.00 and a step of 0.02, a frame at 1.05 gives 1.02, while a frame at 1.01 has
  // no step to drive and gives 1.01.
  const double time = std::min(clock.FrameTime(), clock.FixedTime() + clock.FixedDeltaTime());
  return std::round(time * 1e6) / 1e6;
}

void InputSystem::Record(nlohmann::json action) {
  if (!recording_) return;
  // Outside a frame the time is not known yet, so the action waits unstamped for OnInput.
  if (!inFrame_) {
    recordQueue_.push_back(std::move(action));
    return;
  }
  nlohmann::json stamped = {{"time", RecordTime()}};
  if (world_ && world_->clock().TimeScale() == 0) stamped["paused"] = true;
  stamped.update(action);
  recorded_.push_back(std::move(stamped));
}

void InputSystem::RecordPointer(const char* phase, int pointer, Vector2 at) {
  Record({{"do", "pointer"}, {"phase", phase}, {"pointer", pointer}, {"x", at.x}, {"y", at.y}});
}

void InputSystem::SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }

// The change may run after the caller has returned, so callers capture by value and copy a
// string_view name into a string.
void InputSystem::Apply(std::function<void()> change) {
  if (inFrame_) {
    change();
  } else {
    pending_.push_back(std::move(change));
  }
}

void InputSystem::Press(Control& c) {
  c.releaseQueued = false;  // pressed again before a short tap's release: it stays held
  // A repeated press of a held control leaves downFrame alone, so it does not read as a new press.
  if (c.held) return;
  c.held = true;
  c.downFrame = frame_;
}

void InputSystem::Release(Control& c) {
  if (!c.held) return;
  if (c.downFrame == frame_) {
    // Down in this very frame: every reader of the frame sees the press, the release follows.
    if (c.releaseQueued) return;
    c.releaseQueued = true;
    // Down and released in frame 7, the control is released again from here in frame 8, where
    // downFrame no longer matches and upFrame becomes 8. Capturing a reference works because keys_
    // is a fixed array and map nodes do not move; erasing an entry of virtualButtons_ would leave
    // it dangling.
    nextFrame_.push_back([this, &c] {
      if (!c.releaseQueued) return;
      c.releaseQueued = false;
      Release(c);
    });
    return;
  }
  c.held = false;
  c.upFrame = frame_;
}

void InputSystem::PressKey(KeyCode key) {
  // Count would index one past the end of keys_. None has a slot, but it must stay up, since
  // GetAxis reads it for mapping rows with no positive or negative key.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Record({{"do", "hold"}, {"key", std::string(EnumName(key))}});
  Apply([this, key] { Press(Key(key)); });
}

void InputSystem::ReleaseKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Record({{"do", "release"}, {"key", std::string(EnumName(key))}});
  Apply([this, key] { Release(Key(key)); });
}

void InputSystem::TapKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Apply([this, key] {
    Press(Key(key));
    // Queued even if the key was already held, so a tap on a held key adds no press but still lets
    // it go.
    nextFrame_.push_back([this, key] { Release(Key(key)); });
  });
}

void InputSystem::AddAxisDelta(std::string_view deviceAxis, float delta) {
  if (inFrame_) {
    Record({{"do", "axis"}, {"device", std::string(deviceAxis)}, {"value", delta}});
    frameAxes_[std::string(deviceAxis)] += delta;
  } else {
    // Not recorded here: OnInput writes the sum for each axis once the frame starts.
    pendingAxes_[std::string(deviceAxis)] += delta;
  }
}

void InputSystem::SetDeviceAxis(std::string_view deviceAxis, float value) {
  // The "held" mark makes the replay call this method again instead of AddAxisDelta.
  Record({{"do", "axis"}, {"device", std::string(deviceAxis)}, {"value", value}, {"held", true}});
  Apply([this, name = std::string(deviceAxis), value] { heldAxes_[name] = value; });
}

void InputSystem::SetMousePosition(Vector2 screenPosition) {
  Apply([this, screenPosition] { mouse_ = screenPosition; });
}

void InputSystem::SetVirtualAxis(std::string_view name, float value) {
  Apply([this, n = std::string(name), value] { virtualAxes_[n] = value; });
}

void InputSystem::PressVirtualButton(std::string_view name) {
  Apply([this, n = std::string(name)] { Press(virtualButtons_[n]); });
}

void InputSystem::ReleaseVirtualButton(std::string_view name) {
  Apply([this, n = std::string(name)] { Release(virtualButtons_[n]); });
}

void InputSystem::TapVirtualButton(std::string_view name) {
  Apply([this, n = std::string(name)] {
    Press(virtualButtons_[n]);
    nextFrame_.push_back([this, n] { Release(virtualButtons_[n]); });
  });
}

void InputSystem::Clear() {
  Apply([this] {
    // Going through Release lets readers see the controls go up; one that went down in this same
    // frame follows at the next.
    for (Control& c : keys_) Release(c);
    for (auto& [name, c] : virtualButtons_) Release(c);
    virtualAxes_.clear();
    heldAxes_.clear();
    frameAxes_.clear();
  });
}

bool InputSystem::GetKey(KeyCode key) const { return key != KeyCode::Count && Key(key).held; }
bool InputSystem::GetKeyDown(KeyCode key) const { return key != KeyCode::Count && Key(key).downFrame == frame_; }
bool InputSystem::GetKeyUp(KeyCode key) const { return key != KeyCode::Count && Key(key).upFrame == frame_; }

float InputSystem::GetDeviceAxis(std::string_view deviceAxis) const {
  float value = 0;
  if (auto it = heldAxes_.find(deviceAxis); it != heldAxes_.end()) value += it->second;
  if (auto it = frameAxes_.find(deviceAxis); it != frameAxes_.end()) value += it->second;
  return value;
}

float InputSystem::GetAxis(std::string_view name, bool touch) const {
  // 1. The on-screen stick; 2. the mapped device axes; 3. the mapped keys, summed (so opposite
  //    keys cancel) and kept within -1..1. The source of largest magnitude wins.
  float best = 0;
  auto consider = [&best](float v) {
    // The sign is kept, and on equal magnitudes the source considered first stays.
    if (std::fabs(v) > std::fabs(best)) best = v;
  };
  if (touch)
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) consider(it->second);
  float look = 1;
  const bool lookAxis = name == "Mouse X" || name == "Mouse Y";
  if (name == "Mouse X") look = look_.sensitivity * (look_.invertX ? -1.0f : 1.0f);
  if (name == "Mouse Y") look = look_.sensitivity * (look_.invertY ? -1.0f : 1.0f);
  // A held device axis read as look movement: so much in this frame's time.
  auto device = [&](const std::string& axis) {
    if (!lookAxis) return GetDeviceAxis(axis);
    float moved = 0;
    if (auto it = frameAxes_.find(axis); it != frameAxes_.end()) moved += it->second;
    // A stick at 0.5 adds 0.5 in a frame of 1/60 s and 1.0 in one of 1/30 s, 30 units a second
    // either way. Mouse movement is already an amount per frame, so it is not multiplied by time.
    if (auto it = heldAxes_.find(axis); it != heldAxes_.end()) moved += it->second * kHeldLookPerSecond * frameSeconds_;
    return moved;
  };
  bool mapped = false;
  float keys = 0;
  for (const AxisSource& s : map_.axes) {
    if (s.axis != name) continue;
    mapped = true;
    if (!s.deviceAxis.empty()) {
      consider(device(s.deviceAxis) * s.scale * look);
    } else {
      keys += ((GetKey(s.positive) ? 1.0f : 0.0f) - (GetKey(s.negative) ? 1.0f : 0.0f)) * s.scale;
    }
  }
  // Clamped before the look factor, so two held rows of 1 give 1, not 2, while sensitivity can
  // still take the result past 1.
  consider(std::clamp(keys, -1.0f, 1.0f) * look);
  if (!mapped) consider(GetDeviceAxis(name));
  return best;
}

const InputSystem::Control* InputSystem::VirtualButton(std::string_view name) const {
  auto it = virtualButtons_.find(name);
  return it == virtualButtons_.end() ? nullptr : &it->second;
}

template <class Test>
bool InputSystem::AnyButtonSource(std::string_view name, bool touch, Test test) const {
  if (touch)
    if (const Control* c = VirtualButton(name); c && test(*c)) return true;
  for (const ButtonSource& s : map_.buttons)
    if (s.button == name && s.key != KeyCode::None && test(Key(s.key))) return true;
  return false;
}

bool InputSystem::GetButton(std::string_view name, bool touch) const {
  return AnyButtonSource(name, touch, [](const Control& c) { return c.held; });
}
// True if a single source went down now, even while another source of the same name was already
// held.
bool InputSystem::GetButtonDown(std::string_view name, bool touch) const {
  return AnyButtonSource(name, touch, [this](const Control& c) { return c.downFrame == frame_; });
}
// Likewise true when one of two held sources is let go, although GetButton still reports the name
// as held.
bool InputSystem::GetButtonUp(std::string_view name, bool touch) const {
  return AnyButtonSource(name, touch, [this](const Control& c) { return c.upFrame == frame_; });
}

}  // namespace engine
