#pragma once
// Names the robot form is reached by: its animation parameters and states, the touch controls
// it reads, its object pool and its preference key.
namespace game::robot {

// Animation parameters of the robot's graph.
inline constexpr const char* kForward = "Forward";
inline constexpr const char* kTurn = "Turn";
inline constexpr const char* kCrouch = "Crouch";
inline constexpr const char* kOnGround = "OnGround";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kJumpLeg = "JumpLeg";
inline constexpr const char* kStrafeForward = "StrafeForward";
inline constexpr const char* kStrafeTurn = "StrafeTurn";
inline constexpr const char* kAim = "Aim";
inline constexpr const char* kShoot = "Shoot";
inline constexpr const char* kPunch = "Punch";
inline constexpr const char* kKick = "Kick";
// The state of the base layer in which a jump can start.
inline constexpr const char* kGroundedState = "Grounded";

// Touch controls (the keyboard, mouse and game controller feed the same names).
inline constexpr const char* kMoveX = "Joystick Move X";
inline constexpr const char* kMoveY = "Joystick Move Y";
inline constexpr const char* kJumpButton = "Jump";
inline constexpr const char* kSprintButton = "Sprint";
inline constexpr const char* kZoomButton = "Zoom";
inline constexpr const char* kFireButton = "Fire";
inline constexpr const char* kTouchPadX = "Mouse X";
inline constexpr const char* kTouchPadY = "Mouse Y";

// The pool of the robot's bullets and their impact effects.
inline constexpr const char* kBulletPool = "VBullet";
// The preference holding the bullets left.
inline constexpr const char* kBulletsKey = "Bullets";

// Tag of the camera the robot's controls are relative to.
inline constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace game::robot
