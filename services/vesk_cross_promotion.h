#pragma once
// The promotion panel of the maker's other games: the game list of one publisher identity is
// read once per run from the resource "CrossPromotion/Developers/" + identity (XML), and each
// panel rotates through it on a timer, showing each game's icon (and name); pressing it opens the
// game's store page. A list that is missing, malformed, empty or has a game without one of its
// values is reported once and promotes nothing: the panel stays hidden.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_ref.h"
#include "platform/ui/text.h"

namespace game {

// Publisher identities; the name is part of the resource paths.
enum class Developers { Zumira = 0, Quorvel = 1, Besktal = 2, Nivora = 3, Thallix = 4 };
ENGINE_ENUM_NAMES(Developers, "Zumira", "Quorvel", "Besktal", "Nivora", "Thallix")

// The panel's layout: icon and name, or the icon alone.
enum class Promo { Banner = 0, Frame = 1 };
ENGINE_ENUM_NAMES(Promo, "Banner", "Frame")

// One promoted game.
struct Games {
  std::string Name;
  engine::PictureRef Icon;  // empty when the game has no icon picture
  std::string BundleID;     // its application id in the store
  std::string AppID;        // read, not used
  bool operator==(const Games&) const = default;
};

class Vesk_CrossPromotion : public engine::Behaviour {
  ENGINE_TYPE(Vesk_CrossPromotion, engine::Behaviour)
 public:
  static constexpr const char* kDevelopersPath = "CrossPromotion/Developers/";
  static constexpr const char* kIconsPath = "CrossPromotion/Icons/";
  static constexpr const char* kDetailsPage = "/store/apps/details?id=";

  // Set with the scene content, in this order.
  bool EnabePromotion = false;
  Developers Developr = Developers::Zumira;
  Promo PromoType = Promo::Banner;
  float RepeatRate = 5;  // seconds between two games
  engine::Ref<engine::GameObject> PromotionPanel;
  engine::Ref<engine::GameObject> BannerPanel;
  engine::Ref<engine::GameObject> FramePanel;
  engine::Ref<engine::Image> Icon_banner;
  engine::Ref<engine::Image> Icon_frame;
  engine::Ref<engine::Text> Name_banner;
  // The web host of the store's game pages ("https://" and the host name).
  std::string StoreHost;

  // The list shared by every panel of the run, read by the first one that starts.
  static bool Initialized;
  static std::vector<Games> PromoGames;

  void RepeatPromo();
  void OpenPromoGame();

  // Reads the game list of `developer`; on any problem, one warning and an empty list.
  static std::vector<Games> LoadGames(Developers developer);
  // Tests only: no list read yet, as at the start of a run.
  static void ResetForTesting();

  static void Describe(engine::TypeBuilder<Vesk_CrossPromotion>& t);

 protected:
  void Start() override;

 private:
  std::string promoLink;
  int index = 0;
};

}  // namespace game
