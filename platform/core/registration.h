#pragma once
// A registration: code that enters something of a library into a registry the program looks up
// by name (a component type, a state behaviour, a script action, a content check, a run-state
// reset). Written once at namespace scope in a .cpp, with its body:
//
//   ENGINE_REGISTRATION() { ScriptActions::Register("click", ...); }
//
// ENGINE_REGISTER, ENGINE_STATE_BEHAVIOUR and ENGINE_RUN_STATE are made of it. In a library
// (whose files are compiled with SHIFTBOT_REGISTRATION_UNIT, the file's path as a name) each
// becomes a function named after its file and its type, piece or line, and the library exports
// one function, shiftbot_registrations_<library>(), that calls them all (written by the build:
// scripts/collect-registrations). A program calls those of the libraries it links
// (shiftbot_link_libraries in CMakeLists.txt writes it the function that does) the first time a
// registry is read, so no library needs linking whole. In a program's or a test's own files,
// which are always linked, a registration runs as the program starts.
#define ENGINE_REGISTRATION_CAT2(a, b) a##b
#define ENGINE_REGISTRATION_CAT(a, b) ENGINE_REGISTRATION_CAT2(a, b)

#define ENGINE_REGISTRATION() ENGINE_REGISTRATION_NAMED(ENGINE_REGISTRATION_CAT(line_, __LINE__))

#ifdef SHIFTBOT_REGISTRATION_UNIT
#define ENGINE_REGISTRATION_NAMED(id) \
  extern "C" void ENGINE_REGISTRATION_CAT(                                                                          \
      ENGINE_REGISTRATION_CAT(ENGINE_REGISTRATION_CAT(shiftbot_registration_, SHIFTBOT_REGISTRATION_UNIT), _), id)()
#else
#define ENGINE_REGISTRATION_NAMED(id)                                                             \
  static void ENGINE_REGISTRATION_CAT(engine_registration_, id)();                                \
  [[maybe_unused]] static const bool ENGINE_REGISTRATION_CAT(engine_registered_, id) =            \
      (ENGINE_REGISTRATION_CAT(engine_registration_, id)(), true);                                 \
  static void ENGINE_REGISTRATION_CAT(engine_registration_, id)()
#endif

namespace engine {

// Runs the registrations of every library the program links, once; each registry calls it
// before it is read.
void RegisterLinkedLibraries();

}  // namespace engine
