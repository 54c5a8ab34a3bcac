#include "platform/core/registration.h"

// Written by the build for each program (shiftbot_link_libraries); a program that links the
// libraries some other way has none, and its libraries register nothing.
extern "C" __attribute__((weak)) void shiftbot_program_registrations();

namespace engine {

void RegisterLinkedLibraries() {
  // A flag, not a guarded static: registering may read a registry, which comes back here.
  static bool started = false;
  if (started) return;
  started = true;
  if (shiftbot_program_registrations) shiftbot_program_registrations();
}

}  // namespace engine
