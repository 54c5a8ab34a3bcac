/*
 * Holds the one call list that Recorders share, and registers the names by which messages and data
 * reach their fields and methods.
 */
#include "tests/platform_core/recorder.h"

#include "platform/scene/register.h"

namespace coretest {

std::vector<std::string>& Recorder::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Recorder::Describe(engine::TypeBuilder<Recorder>& t) {
  t.Field("label", &Recorder::label);
  t.Operation("RecieveDamage", &Recorder::RecieveDamage);
  t.Operation("Ping", &Recorder::Ping);
  t.Operation("Say", &Recorder::Say);
}

ENGINE_REGISTER(Recorder);

}  // namespace coretest
