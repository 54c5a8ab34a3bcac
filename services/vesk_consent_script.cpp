/*
 * Decides at Start whether the question is needed, and sends each outcome through MoveOn: an
 * agreement stored earlier, Yes and No. MoveOn hands the answer to the SDK before it asks for the
 * next scene, so the SDK is started first. The two link operations only open their address and
 * leave the question unanswered.
 */
#include "services/vesk_consent_script.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/register.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "services/vesk_ads_manager.h"

namespace game {

void Vesk_ConsentScript::Describe(engine::TypeBuilder<Vesk_ConsentScript>& t) {
  t.Field("PrivacyPolicyLink", &Vesk_ConsentScript::PrivacyPolicyLink);
  t.Field("TermConditionsLink", &Vesk_ConsentScript::TermConditionsLink);
  t.Field("SplashScreen", &Vesk_ConsentScript::SplashScreen).NamesScene();
  t.Operation("Yes", &Vesk_ConsentScript::Yes);
  t.Operation("No", &Vesk_ConsentScript::No);
  t.Operation("openPrivacyPolicy", &Vesk_ConsentScript::openPrivacyPolicy);
  t.Operation("openTermPolicy", &Vesk_ConsentScript::openTermPolicy);
}

ENGINE_REGISTER(Vesk_ConsentScript);

void Vesk_ConsentScript::Start() {
  // 1. The dialog is the first child.
  const auto& children = gameObject().Children();
  // With no child the Ref is null, and both later uses test it before touching the object.
  dialog = children.empty() ? nullptr : children.front();
  // 2. Agreed before: straight on, consent as given then.
  if (engine::Preferences::GetInt(kIsFirsttimeKey) != 0) {
    MoveOn(true);
    return;
  }
  // 3. Not agreed yet: the dialog asks.
  if (engine::GameObject* d = dialog.Get()) d->SetActive(true);
}

void Vesk_ConsentScript::Yes() {
  // Stored and flushed before MoveOn leaves the scene, so keeping the agreement does not depend on
  // what follows.
  engine::Preferences::SetInt(kIsFirsttimeKey, 1);
  engine::Preferences::Save();
  MoveOn(true);
}

// A refusal starts the SDK without consent and stores nothing: the dialog comes again.
void Vesk_ConsentScript::No() { MoveOn(false); }

void Vesk_ConsentScript::MoveOn(bool userConsent) {
  if (engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance()) {
    sdk->StartUp(userConsent);
  } else {
    engine::Log::Warning(Vesk_AdsManager::kInstanceNotFound);
  }
  if (engine::GameObject* d = dialog.Get()) d->SetActive(false);
  // Reached on both branches above, a missing SDK included, so the player is not held in this
  // scene.
  engine::SceneLoader::LoadScene(SplashScreen);
}

void Vesk_ConsentScript::openPrivacyPolicy() { engine::Application::OpenURL(PrivacyPolicyLink); }

void Vesk_ConsentScript::openTermPolicy() { engine::Application::OpenURL(TermConditionsLink); }

}  // namespace game
