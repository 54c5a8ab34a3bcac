// The consent dialog: shown until the player agrees, the ad SDK started with the answer, the
// splash screen next; the policy links.
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/scene/content.h"
#include "services/vesk_consent_script.h"
#include "tests/services/progress_run.h"
#include "tests/support/object_at.h"

namespace services_test {
namespace {

// The dialog is inactive in the scene, so finding it active later proves that the script opened
// it.
const char* kConsent = R"({"objects": [
  {"name": "Consent", "components": [{"type": "Vesk_ConsentScript", "fields": {
    "PrivacyPolicyLink": "https://shiftbot.example/privacy",
    "TermConditionsLink": "https://shiftbot.example/terms"}}],
   "children": [{"name": "Dialog", "active": false}, {"name": "Other"}]}
]})";

class Consent : public ProgressRun {
 protected:
  // The splash screen is registered with an empty loader because the tests look just at the name
  // of the active scene.
  Consent() {
    world.scenes().Register("SplashScreen", 0, [](engine::World&) {});
    world.scenes().Register("Consent", 5, [](engine::World& w) { engine::Content::LoadSceneText(w, kConsent, "Consent"); });
  }
  // A start of the application: a new SDK, the preferences as stored, the consent scene.
  void StartApplication() {
    // Installing a new SDK and pointing sdk at it makes StartedUp false again. Together with the
    // reload, this leaves the stored preferences as what carries an answer from one start to the
    // next.
    sdk = &engine::ads::AdsSystem::Of(world).InstallLocal({});
    engine::Preferences::Reload();
    world.scenes().LoadScene("Consent");
    // Loading just leaves the switch pending; this carries it out, and the step after it gives the
    // script its first frame.
    world.scenes().SwitchIfPending();
    Step();
  }
  engine::GameObject* Dialog() const { return test_support::ObjectAt(world, "Consent/Dialog"); }
  // Valid only while the consent scene is active: Find is dereferenced unchecked, and after an
  // answer the next step replaces the scene.
  game::Vesk_ConsentScript& Script() const { return *world.Find("Consent")->GetComponent<game::Vesk_ConsentScript>(); }
  std::string Scene() { return world.scenes().ActiveSceneName(); }
};

TEST_F(Consent, YesStartsTheSdkWithConsentAndIsNeverAskedAgain) {
  StartApplication();
  ASSERT_TRUE(Dialog()->ActiveSelf());
  EXPECT_FALSE(sdk->StartedUp());
  Script().Yes();
  EXPECT_FALSE(Dialog()->ActiveSelf());
  EXPECT_TRUE(sdk->StartedUp());
  EXPECT_TRUE(sdk->UserConsent());
  Step();
  EXPECT_EQ(Scene(), "SplashScreen");

  // Nobody answers this time: the SDK starts with consent from the stored answer alone, and the
  // splash screen follows.
  StartApplication();
  EXPECT_TRUE(sdk->StartedUp());
  EXPECT_TRUE(sdk->UserConsent());
  Step();
  EXPECT_EQ(Scene(), "SplashScreen");
  EXPECT_EQ(engine::Preferences::GetInt("IsFirsttime"), 1);
}

TEST_F(Consent, NoStartsTheSdkWithoutConsentAndAsksAgainAtTheNextStart) {
  StartApplication();
  Script().No();
  EXPECT_TRUE(sdk->StartedUp());
  EXPECT_FALSE(sdk->UserConsent());
  Step();
  EXPECT_EQ(Scene(), "SplashScreen");

  StartApplication();
  EXPECT_TRUE(Dialog()->ActiveSelf());
  EXPECT_FALSE(sdk->StartedUp());
  // A refusal is not stored, which is why the dialog comes back and the SDK waits for an answer
  // again.
  EXPECT_FALSE(engine::Preferences::HasKey("IsFirsttime"));
}

TEST_F(Consent, ThePolicyButtonsOpenTheirAddresses) {
  engine::Application::Reset();
  engine::Application::SetHeadless(true);  // kept, not opened
  StartApplication();
  Script().openPrivacyPolicy();
  Script().openTermPolicy();
  EXPECT_EQ(engine::Application::OpenedURLs(),
            (std::vector<std::string>{"https://shiftbot.example/privacy", "https://shiftbot.example/terms"}));
  // Drops the kept addresses and the headless setting, which are static and would reach later
  // tests.
  engine::Application::Reset();
  engine::Application::SetHeadless(false);
}

}  // namespace
}  // namespace services_test
