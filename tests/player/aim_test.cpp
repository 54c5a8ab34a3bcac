// Aiming and shooting: the view toggle, the look, the ammunition and the bullets.
#include <optional>
#include <string>

#include "camera/smooth_camera_advanced.h"
#include "platform/physics/sphere_collider.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "player/aim_n_shoot.h"
#include "player/aim_n_shoot_input.h"
#include "player/bullet.h"
#include "player/tp_user_control.h"
#include "tests/platform_storage/temp_folder.h"
#include "platform/storage/data_folder.h"
#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

// The robot rig with aiming parts and a private folder for preferences. Stored bullets therefore
// neither come from the machine's own data nor pass from one test to the next.
class AimTest : public RobotRig {
 protected:
  // The folder is a member and already exists when this body runs. The override has to come before
  // the reload, so that the preferences are read from the new folder.
  AimTest() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Preferences::Reload();
  }
  // Members are destroyed after this body, so the temporary folder still exists during the reload.
  ~AimTest() override {
    engine::Preferences::Reload();
    engine::DataFolder::SetOverride("");
  }

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return world.CreateObject(name, parent);
  }

  // The robot with its controls, aim and shoot, views and a follow camera; `bullets` in the
  // preference unless negative.
  void BuildAiming(bool infinite = false, int bullets = -1) {
    // Stored before the aim component is created, so the count is there when the component first
    // looks for it. A negative value leaves the key unset, as on a fresh install.
    if (bullets >= 0) engine::Preferences::SetInt("Bullets", bullets);
    // Built as content is: every field set before the first enable.
    std::optional<engine::World::Batch> batch(world);
    camera = Make("Main Camera");
    camera->SetTag("MainCamera");
    follow = camera->AddComponent<game::SmoothCameraAdvanced>();
    BuildRobot({0, 0, 0}, false);
    robot->GetComponent<MotorDriver>()->SetEnabled(false);
    robot->AddComponent<game::TPUserControl>();
    tps = Make("TPS");
    fps = Make("FPS");
    changeButton = Make("Change");
    gun = Make("Gun", robot);
    anchor = Make("Aim Anchor", robot);
    anchor->transform().SetLocalPosition({0.5f, 1.6f, -1});
    spine = Make("Spine", robot);
    look = Make("Look", robot);
    look->transform().SetLocalPosition({0, 1.4f, 0});
    muzzle = Make("Muzzle", robot);
    muzzle->transform().SetLocalPosition({0, 1.4f, 0.8f});
    crosshair = Make("Crosshair");
    crosshairImage = crosshair->AddComponent<engine::Image>();
    bulletTemplate = world.CreateTemplate("Bullet");
    bulletTemplate->SetLayer(11);
    bulletTemplate->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    bulletTemplate->GetComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* bulletBody = bulletTemplate->AddComponent<engine::RigidBody>();
    // Without gravity the bullet keeps the muzzle's height of 1.4, the height at which the tests
    // place their target.
    bulletBody->SetUseGravity(false);
    bulletTemplate->AddComponent<game::Bullet>();

    aim = robot->AddComponent<game::aimNshoot>();
    aim->_TPS = tps;
    aim->Change_button = changeButton;
    aim->_aim.CameraPosition = anchor;
    aim->_aim.Gun = gun;
    aim->_shoot.FPS = fps;
    aim->_shoot.RaycastPoint = look;
    // The mask holds one bit per layer, so the layer number is used as a shift. Only the enemy
    // layer is set.
    aim->_shoot.Mask.value = 1u << kEnemyLayer;
    aim->_shoot.Crosshair = crosshair;
    aim->_shoot.InfiniteBullets = infinite;
    aim->_shoot.Bullet = bulletTemplate;
    aim->_shoot.SpawnPosition = muzzle;
    aim->_shoot.DamageAmount = 25;
    aim->_updownLook.MiddleSpine = spine;
    aim->_tpsCamera.TPSCameraPosition = robot;
    // Added last, it still reads the inputs before the aim's update (its update order).
    robot->AddComponent<game::aimNshootInput>();
    // Ending the batch lets the components be enabled, now that all references are filled in. The
    // frames after it let the scene settle before a test begins.
    batch.reset();
    Frames(5);
  }
  // A tap, and the frames until the physics step that acts on it has run.
  void Press(const char* button) {
    input.TapVirtualButton(button);
    Frames(3);
  }
  // The template carries a `Bullet` too but is not counted: the tests expect 0 before the first
  // shot.
  int BulletsInFlight() const { return static_cast<int>(world.FindObjectsOfType<game::Bullet>().size()); }

  storage_test::TempFolder folder;
  // All of these stay null until `BuildAiming` has run, so a test that skips it must not use them.
  engine::GameObject *camera = nullptr, *tps = nullptr, *fps = nullptr, *changeButton = nullptr, *gun = nullptr,
                     *anchor = nullptr, *spine = nullptr, *look = nullptr, *muzzle = nullptr, *crosshair = nullptr,
                     *bulletTemplate = nullptr;
  engine::Image* crosshairImage = nullptr;
  game::SmoothCameraAdvanced* follow = nullptr;
  game::aimNshoot* aim = nullptr;
};

TEST_F(AimTest, ZoomTogglesTheViewsAndWhereTheCameraHangs) {
  BuildAiming(true);
  // The state of the third person view, checked at the start and again after the second Zoom.
  // Leaving the aim must therefore undo everything, including the camera's parent and the follow
  // script.
  auto third = [&] {
    EXPECT_FALSE(aim->IsAiming());
    EXPECT_TRUE(tps->ActiveSelf());
    EXPECT_TRUE(changeButton->ActiveSelf());
    EXPECT_FALSE(fps->ActiveSelf() || gun->ActiveSelf() || crosshair->ActiveSelf());
    EXPECT_EQ(camera->Parent(), nullptr);
    EXPECT_TRUE(follow->Enabled());
  };
  third();
  Press("Zoom");
  EXPECT_TRUE(aim->IsAiming());
  EXPECT_TRUE(game::aimNshoot::Aiming());
  EXPECT_TRUE(fps->ActiveSelf() && gun->ActiveSelf() && crosshair->ActiveSelf());
  EXPECT_FALSE(tps->ActiveSelf() || changeButton->ActiveSelf());
  EXPECT_EQ(camera->Parent(), anchor);
  EXPECT_EQ(camera->transform().LocalPosition(), Vector3(0));
  // The follow script has to rest while the camera hangs on the anchor, or it could move the
  // camera away from it.
  EXPECT_FALSE(follow->Enabled());
  EXPECT_TRUE(animator->GetBool("Aim"));
  Press("Zoom");
  third();
}

TEST_F(AimTest, ZoomPressesInTwoFramesSwitchOnAndOffWithTheViewsInTheSameFrame) {
  BuildAiming(true);
  input.TapVirtualButton("Zoom");
  // A single frame, not the three of `Press`: the views and the camera must switch in the frame
  // that sees the tap, without waiting for a later physics step.
  Frames(1);
  EXPECT_TRUE(aim->IsAiming());
  EXPECT_TRUE(fps->ActiveSelf() && gun->ActiveSelf());
  EXPECT_EQ(camera->Parent(), anchor);
  input.TapVirtualButton("Zoom");
  Frames(1);
  EXPECT_FALSE(aim->IsAiming());
  EXPECT_TRUE(tps->ActiveSelf());
  EXPECT_FALSE(fps->ActiveSelf() || gun->ActiveSelf());
  EXPECT_EQ(camera->Parent(), nullptr);
}

TEST_F(AimTest, WhileAimingTheStickOnlyStrafes) {
  BuildAiming(true);
  input.SetVirtualAxis("Joystick Move Y", 1);
  Frames(20);
  // The robot must already be moving forward here, otherwise finding "Forward" near 0 after the
  // zoom would prove nothing.
  ASSERT_GT(animator->GetFloat("Forward"), 0.5f);
  Press("Zoom");
  input.SetVirtualAxis("Joystick Move X", 1);
  Frames(40);
  // The stick's Y is still held at 1 from before the zoom and X was added after it, so both strafe
  // values approach 1 while the walking values fall back to 0.
  EXPECT_NEAR(animator->GetFloat("StrafeForward"), 1, 0.05f);
  EXPECT_NEAR(animator->GetFloat("StrafeTurn"), 1, 0.05f);
  EXPECT_NEAR(animator->GetFloat("Forward"), 0, 0.05f);
  EXPECT_NEAR(animator->GetFloat("Turn"), 0, 0.05f);
  EXPECT_NEAR(Yaw(), 0, 1e-3f);  // the motor does not turn it
}

TEST_F(AimTest, FireOutsideTheAimingViewDoesNothing) {
  BuildAiming(true);
  Press("Fire");
  Frames(2);
  EXPECT_EQ(BulletsInFlight(), 0);
  EXPECT_FALSE(crosshair->ActiveSelf());
}

TEST_F(AimTest, FiniteAmmunitionCountsDownAndStopsAtZero) {
  BuildAiming(false, 2);
  // Straight ahead of the muzzle, at the same height and on the layer that the aiming ray looks
  // for.
  Target("Enemy", {0, 1.4f, 10}, kEnemyLayer);
  EXPECT_EQ(game::aimNshoot::CurrentBullets(), 2);
  Press("Zoom");
  Frames(1);
  EXPECT_EQ(crosshairImage->color, engine::Color::Red());  // the ray finds the enemy
  Press("Fire");
  Press("Fire");
  EXPECT_EQ(game::aimNshoot::CurrentBullets(), 0);
  // The count is written back to the preferences as well as kept in memory, so both must read 0.
  EXPECT_EQ(engine::Preferences::GetInt("Bullets"), 0);
  // The muzzle is at z = 0.8 and the target at z = 10, so the bullets need time to cross about 9
  // units before the damage can be checked.
  Frames(60);
  EXPECT_EQ(damage, (std::vector<std::string>{"Enemy 25", "Enemy 25"}));
  // Out of bullets: nothing fires and the crosshair keeps its colour, even off target.
  robot->transform().SetRotation(engine::math::Euler(0, 90, 0));
  Press("Fire");
  Frames(60);
  EXPECT_EQ(damage.size(), 2u);
  EXPECT_EQ(game::aimNshoot::CurrentBullets(), 0);
  EXPECT_EQ(crosshairImage->color, engine::Color::Red());
  EXPECT_TRUE(crosshair->ActiveSelf());
}

TEST_F(AimTest, AFreshInstallHasNoBulletsUnlessTheyAreInfinite) {
  // No count is passed, so the preference is never written, and the private folder starts empty:
  // the count reads 0.
  BuildAiming(false);
  EXPECT_EQ(game::aimNshoot::CurrentBullets(), 0);
  Press("Zoom");
  Press("Fire");
  EXPECT_EQ(BulletsInFlight(), 0);
}

TEST_F(AimTest, InfiniteAmmunitionIsAlwaysAHundredAndNeverStored) {
  // 7 is stored only to show that infinite ammunition neither reads it as the count nor overwrites
  // it.
  BuildAiming(true, 7);
  EXPECT_EQ(game::aimNshoot::CurrentBullets(), 100);
  Press("Zoom");
  for (int i = 0; i < 3; ++i) Press("Fire");
  EXPECT_EQ(game::aimNshoot::CurrentBullets(), 100);
  EXPECT_EQ(engine::Preferences::GetInt("Bullets"), 7);
  // There is no target in this test, so the three bullets are still flying when they are counted.
  EXPECT_EQ(BulletsInFlight(), 3);
  // Off target the crosshair is white.
  EXPECT_EQ(crosshairImage->color, engine::Color::White());
}

TEST_F(AimTest, TheLookAngleStaysWithinItsLimits) {
  BuildAiming(true);
  Press("Zoom");
  // First to the upper limit of 30, then back to 0. The range is checked after each of the 200
  // frames, so going past a limit for even one frame fails.
  for (float swipe : {400.0f, -400.0f}) {
    for (int i = 0; i < 200; ++i) {
      input.SetVirtualAxis("Mouse Y", swipe);
      Frames(1);
      EXPECT_GE(aim->LookAngle(), 0);
      EXPECT_LE(aim->LookAngle(), 30);
    }
    EXPECT_NEAR(aim->LookAngle(), swipe > 0 ? 30 : 0, 1e-4f);
  }
  // The spine bends by it and the camera anchor turns the other way.
  input.SetVirtualAxis("Mouse Y", 400);
  Frames(100);
  // With the look angle at its limit of 30, the spine's second angle is -8 + 30 = 22 and the
  // anchor's is -25 - 30 = -55.
  EXPECT_TRUE(engine::math::Approximately(spine->transform().LocalRotation(), engine::math::Euler(0, -8 + 30, 17)));
  EXPECT_TRUE(engine::math::Approximately(anchor->transform().LocalRotation(), engine::math::Euler(0, -25 - 30, 0)));
}

TEST_F(AimTest, TheTouchPadTurnsTheRobotOnlyWithSwipeOnOrWhileAiming) {
  BuildAiming(true);
  aim->UseSwipe = false;
  input.SetVirtualAxis("Mouse X", 5);
  Frames(30);
  EXPECT_NEAR(Yaw(), 0, 1e-3f);
  aim->UseSwipe = true;
  Frames(30);
  // Only the size of the turn matters here, so the sign is dropped.
  EXPECT_GT(std::fabs(Yaw()), 1);
}

}  // namespace
}  // namespace robot_test

namespace robot_test {
namespace {

TEST_F(AimTest, TheAimInputWithoutAnAimAndShootSaysSoAndReadsNothing) {
  engine::GameObject* lone = world.CreateObject("Lone Input");
  auto* reader = lone->AddComponent<game::aimNshootInput>();
  // Held down on purpose: a reader that went on without its partner would have an input to pick
  // up, and `Aim` would show it.
  input.PressVirtualButton("Zoom");
  Frames(2);
  // Two frames have run and the list holds one message, so the error is reported once and not on
  // each frame.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Lone Input doesn't contain aimNshoot script while aimNshootInput has a requirement"});
  EXPECT_FALSE(reader->Aim);
}

}  // namespace
}  // namespace robot_test
