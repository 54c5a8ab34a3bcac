#pragma once
// The records of the player selection scene: one roster entry per playable character, and the
// scene's widgets.
#include <string>

#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// One character of the roster, in roster order.
struct PlayerAttributes {
  ENGINE_RECORD(PlayerAttributes)
  std::string Name;  // the key of the saved lock state
  std::string Info;  // shown while the character is locked
  engine::Ref<engine::GameObject> PlayerObject;  // display model in the selection scene
  int Speed = 0;         // 0..100
  int Handling = 0;      // 0..100
  int Acceleration = 0;  // 0..100
  bool Locked = false;   // default until saved; overwritten from the save at start
  bool UnlockThroughCoins = false;
  int CoinsPrice = 0;

  static void Describe(engine::TypeBuilder<PlayerAttributes>& t);
};

struct Selection_Elements {
  ENGINE_RECORD(Selection_Elements)
  engine::Ref<engine::GameObject> LoadingScreen;
  engine::Ref<engine::CanvasGroup> PurchaseDialog;
  engine::Ref<engine::Image> FillBar;
  engine::Ref<engine::Image> Speed_Bar;
  engine::Ref<engine::Image> Handling_Bar;
  engine::Ref<engine::Image> Acceleration_Bar;
  engine::Ref<engine::Text> InfoText;
  engine::Ref<engine::Button> PlayBtn;
  engine::Ref<engine::GameObject> NextBtn;
  engine::Ref<engine::GameObject> PrevBtn;
  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::Button> PurchaseButtonWithCoins;  // its first child carries the price text

  static void Describe(engine::TypeBuilder<Selection_Elements>& t);
};

}  // namespace game
