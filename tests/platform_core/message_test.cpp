/*
 * Sends operations by name to Recorder components and checks who answers, with which argument, and
 * what is logged otherwise. A name reaches a method through the table built in Recorder::Describe,
 * so the strings here must match it letter for letter, "RecieveDamage" included. Calls are read
 * from the shared list and errors from a LogCapture opened just before the sending.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "tests/platform_core/recorder.h"

using namespace engine;
using coretest::Recorder;

namespace {

struct MessageTest : ::testing::Test {
  void SetUp() override { Recorder::Calls().clear(); }
  World world;
};

TEST_F(MessageTest, EveryComponentWithTheOperationIsCalledWithTheArgument) {
  GameObject* enemy = world.CreateObject("Enemy");
  auto* a = enemy->AddComponent<Recorder>();
  auto* b = enemy->AddComponent<Recorder>();
  a->label = "a";
  b->label = "b";
  b->SetEnabled(false);  // disabled components still answer
  // Adding and disabling the components left lifecycle calls in the list, which the exact
  // comparison below would trip over.
  Recorder::Calls().clear();
  LogCapture log;
  enemy->SendMessage("RecieveDamage", 200, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"a:RecieveDamage", "b:RecieveDamage"}));
  EXPECT_FLOAT_EQ(a->lastDamage, 200.0f) << "an int argument reaches a float operation";
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MessageTest, NoReceiverIsSilentOrAnErrorAsAsked) {
  GameObject* rock = world.CreateObject("Rock");
  LogCapture log;
  rock->SendMessage("RecieveDamage", 10, SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(log.Entries().empty());
  // Without the option a receiver is required, so the same message that passed silently above now
  // logs one error.
  rock->SendMessage("RecieveDamage", 10);
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"SendMessage RecieveDamage has no receiver!"}));
}

TEST_F(MessageTest, ArgumentsOfTheWrongKindAreReportedNotCalled) {
  GameObject* o = world.CreateObject("O");
  auto* r = o->AddComponent<Recorder>();
  Recorder::Calls().clear();
  LogCapture log;
  // CallOperation addresses one component directly. The first call fits; the number is turned down
  // because Say takes a string, and Nope is not registered, so one call and two errors are
  // expected.
  r->CallOperation("Say", std::string("hello"));
  r->CallOperation("Say", 3);
  r->CallOperation("Nope");
  EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"r:Say hello"}));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Recorder.Say takes a string, not 3", "Recorder has no operation Nope"}));
}

TEST_F(MessageTest, InactiveObjectsReceiveNoMessages) {
  GameObject* o = world.CreateObject("O");
  o->AddComponent<Recorder>();
  o->SetActive(false);
  Recorder::Calls().clear();
  o->SendMessage("Ping", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(Recorder::Calls().empty());
}

TEST_F(MessageTest, BroadcastReachesTheSubtree) {
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", root);
  root->AddComponent<Recorder>()->label = "root";
  child->AddComponent<Recorder>()->label = "child";
  Recorder::Calls().clear();
  root->BroadcastMessage("Ping");
  // The object itself answers before its child.
  EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"root:Ping", "child:Ping"}));
}

}  // namespace
