// Icon and native ad slots over their user-interface elements, and the panel that removes an
// icon: shown on enable, removed on disable, DisableIcon removing the icon early.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/content.h"
#include "services/disable_icon.h"
#include "services/icon_ad_slot.h"
#include "services/native_ad_slot.h"
#include "tests/services/services_fixture.h"

namespace {

using engine::GameObject;
using engine::World;
using engine::ads::IconAnimation;
using game::DisableIcon;
using game::IconAdSlot;
using game::NativeAdSlot;
using services_test::FreshRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdSlots : public FreshRun {
 protected:
  // Canvas/Icon with an icon slot of placement 7, pulsing without end.
  IconAdSlot* MakeIconSlot() {
    World::Batch batch(world);
    canvas = world.CreateObject("Canvas");
    auto* slot = world.CreateObject("Icon", canvas)->AddComponent<IconAdSlot>();
    slot->sceneIndex = 7;
    slot->animationType = IconAnimation::Pulse;
    slot->isAnimationInfinite = true;
    return slot;
  }
  // Canvas/Panel, inactive, removing `slot`'s icon when it opens.
  GameObject* MakePanel(IconAdSlot* slot) {
    World::Batch batch(world);
    GameObject* panel = world.CreateObject("Panel", canvas);
    panel->SetActive(false);
    panel->AddComponent<DisableIcon>()->Ad = slot;
    return panel;
  }
  size_t IconsShown() const { return sdk->Screen().hosted.size(); }

  GameObject* canvas = nullptr;
};

TEST_F(AdSlots, IconIsShownOnEveryEnableAndDestroyedOnEveryDisable) {
  IconAdSlot* slot = MakeIconSlot();
  EXPECT_EQ(IconsShown(), 1u);
  slot->gameObject().SetActive(false);
  EXPECT_EQ(IconsShown(), 0u);
  slot->gameObject().SetActive(true);
  EXPECT_EQ(IconsShown(), 1u);
  slot->OnDisableThat();
  EXPECT_EQ(IconsShown(), 0u);
  EXPECT_THAT(Calls(), ElementsAre("ShowIconAd(Canvas/Icon, 7, Pulse, repeats)", "DestroyIconAd(Canvas/Icon, 7)",
                                   "ShowIconAd(Canvas/Icon, 7, Pulse, repeats)", "DestroyIconAd(Canvas/Icon, 7)"));
  EXPECT_THAT(log->Texts(), IsEmpty());
}

// The panel opening over the icon removes it though the slot stays enabled; the icon comes back
// only when the slot itself is disabled and enabled again.
TEST_F(AdSlots, OpeningDisableIconRemovesTheIconOfAnEnabledSlot) {
  IconAdSlot* slot = MakeIconSlot();
  GameObject* panel = MakePanel(slot);
  panel->SetActive(true);
  EXPECT_TRUE(slot->IsActiveAndEnabled());
  EXPECT_EQ(IconsShown(), 0u);

  panel->SetActive(false);
  EXPECT_EQ(IconsShown(), 0u);
  slot->gameObject().SetActive(false);
  slot->gameObject().SetActive(true);
  EXPECT_EQ(IconsShown(), 1u);
  EXPECT_THAT(log->Texts(), IsEmpty());
}

TEST_F(AdSlots, DisableIconWithoutASlotIsReported) {
  MakeIconSlot();
  GameObject* panel = MakePanel(nullptr);
  panel->SetActive(true);
  EXPECT_THAT(log->Texts(), ElementsAre("DisableIcon on Canvas/Panel: Ad is not set in the inspector !"));
  EXPECT_EQ(IconsShown(), 1u);
}

TEST_F(AdSlots, NativeAdIsShownOnRequestAndHiddenOnDisable) {
  NativeAdSlot* slot;
  {
    World::Batch batch(world);
    slot = world.CreateObject("Native")->AddComponent<NativeAdSlot>();
    slot->sceneIndex = 8;
  }
  EXPECT_THAT(Calls(), IsEmpty());  // enabling shows nothing
  EXPECT_TRUE(slot->CallOperation("ShowAd"));
  EXPECT_EQ(sdk->Screen().hosted.size(), 1u);
  slot->gameObject().SetActive(false);
  EXPECT_THAT(sdk->Screen().hosted, IsEmpty());
  slot->OnDisableThat();
  EXPECT_THAT(Calls(), ElementsAre("ShowNativeAd(Native, 8)", "HideNativeAd(8)", "HideNativeAd(8)"));
}

// Without an SDK the slots do nothing and say nothing.
TEST_F(AdSlots, WithoutAnSdkSlotsAreSilent) {
  RemoveSdk();
  IconAdSlot* icon = MakeIconSlot();
  MakePanel(icon)->SetActive(true);
  icon->gameObject().SetActive(false);
  GameObject* nativeHost = world.CreateObject("Native");
  auto* native = nativeHost->AddComponent<NativeAdSlot>();
  native->ShowAd();
  nativeHost->SetActive(false);
  MakePanel(nullptr)->SetActive(true);
  EXPECT_THAT(log->Texts(), IsEmpty());
  EXPECT_THAT(Calls(), IsEmpty());
}

// The slots as a scene file sets them up, fields and references by name.
TEST_F(AdSlots, SlotsComeFromSceneContent) {
  ASSERT_TRUE(engine::Content::LoadSceneText(world, R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Icon", "components": [{"type": "IconAdSlot",
        "fields": {"sceneIndex": 7, "animationType": "Shake", "isAnimationInfinite": true}}]},
      {"name": "Native", "components": [{"type": "NativeAdSlot", "fields": {"sceneIndex": 8}}]},
      {"name": "Panel", "active": false, "components": [{"type": "DisableIcon", "fields": {"Ad": "Canvas/Icon"}}]}
    ]}]})",
                                                  "ads_scene"));
  EXPECT_THAT(log->Texts(), IsEmpty());
  EXPECT_THAT(Calls(), ElementsAre("ShowIconAd(Canvas/Icon, 7, Shake, repeats)"));
  auto* disable = world.FindObjectOfType<DisableIcon>(/*includeInactive*/ true);
  ASSERT_NE(disable, nullptr);
  EXPECT_EQ(disable->Ad.Get(), world.Find("Canvas/Icon")->GetComponent<IconAdSlot>());
  disable->gameObject().SetActive(true);
  EXPECT_THAT(sdk->Screen().hosted, IsEmpty());
}

}  // namespace
