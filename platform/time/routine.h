#pragma once
// Resumable routines as C++20 coroutines.
//
//   engine::Routine Handler::Wait(float seconds, engine::Ref<Button> button) {
//     co_await engine::WaitForSeconds(seconds);
//     if (button) button->SetInteractable(true);
//   }
//   handler->StartRoutine(handler->Wait(1.0f, punchButton));
//
// Calling a routine function only makes the routine; it runs once started on a host behaviour,
// at once until its first wait. Parameters are copied into the routine, so any number can run
// side by side with their own arguments. A routine may wait for scaled seconds, real seconds, the
// next frame, the next physics step, or another routine (co_await AnotherRoutine(...)).
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

struct WaitForSeconds {  // scaled game time: frozen while the time scale is 0
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {  // real time: runs on while the game is paused
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct NextFixedStep {};

enum class RoutineWait { None, Frame, FixedStep, ScaledSeconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float seconds = 0;
    std::coroutine_handle<promise_type> child;  // a routine awaited by this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) { return Wait(RoutineWait::ScaledSeconds, w.seconds); }
    std::suspend_always await_transform(WaitForSecondsRealtime w) { return Wait(RoutineWait::RealSeconds, w.seconds); }
    std::suspend_always await_transform(NextFrame) { return Wait(RoutineWait::Frame, 0); }
    std::suspend_always await_transform(NextFixedStep) { return Wait(RoutineWait::FixedStep, 0); }
    std::suspend_always await_transform(Routine&& sub) {
      child = sub.Release();
      wait = RoutineWait::None;
      return {};
    }

   private:
    std::suspend_always Wait(RoutineWait kind, float s) {
      wait = kind;
      seconds = s;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = other.Release();
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine (its start number and its place in the scheduler's pool); null
// when it could not start.
struct RoutineHandle {
  uint64_t id = 0;
  uint32_t slot = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
