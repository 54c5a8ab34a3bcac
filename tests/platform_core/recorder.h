/*
 * Lets tests compare the order of calls across several components by giving them one list and a
 * label each. Update and FixedUpdate just raise counters, so running more frames adds nothing to
 * the list.
 */
#pragma once
// A behaviour that writes every lifecycle call it receives into a shared list, as "name:Call".
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace coretest {

class Recorder : public engine::Behaviour {
  ENGINE_TYPE(Recorder, engine::Behaviour)
 public:
  // Static, and never emptied here: a test must clear it before comparing exact contents.
  static std::vector<std::string>& Calls();
  std::string label = "r";
  int updates = 0;
  int fixedUpdates = 0;
  float lastDamage = 0;
  std::string lastText;

  // Keeps the amount too, so a test can check how the argument was converted.
  void RecieveDamage(float amount) {
    lastDamage = amount;
    Calls().push_back(label + ":RecieveDamage");
  }
  void Ping() { Calls().push_back(label + ":Ping"); }
  void Say(std::string text) { lastText = text; Calls().push_back(label + ":Say " + text); }
  static void Describe(engine::TypeBuilder<Recorder>& t);

 protected:
  void Awake() override { Calls().push_back(label + ":Awake"); }
  void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
  void Start() override { Calls().push_back(label + ":Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ":OnDestroy"); }
};

}  // namespace coretest
