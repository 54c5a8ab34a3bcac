#include "services/vesk_cross_promotion.h"

#include "platform/scene/content.h"

#include <optional>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/core/run_state.h"
#include "platform/packages/xml/xml_document.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/storage/resources.h"
#include "services/service_messages.h"

namespace game {

namespace {

constexpr float kFirstPromoSeconds = 1;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

bool Vesk_CrossPromotion::Initialized = false;
std::vector<Games> Vesk_CrossPromotion::PromoGames;

void Vesk_CrossPromotion::ResetForTesting() {
  Initialized = false;
  PromoGames.clear();
}

// The publisher's list is read once per run: a new run reads it again.
ENGINE_RUN_STATE(PromotionList, [] { Vesk_CrossPromotion::ResetForTesting(); });

void Vesk_CrossPromotion::Describe(engine::TypeBuilder<Vesk_CrossPromotion>& t) {
  t.Field("EnabePromotion", &Vesk_CrossPromotion::EnabePromotion);
  t.Field("Developr", &Vesk_CrossPromotion::Developr);
  t.Field("PromoType", &Vesk_CrossPromotion::PromoType);
  t.Field("RepeatRate", &Vesk_CrossPromotion::RepeatRate);
  t.Field("PromotionPanel", &Vesk_CrossPromotion::PromotionPanel);
  t.Field("BannerPanel", &Vesk_CrossPromotion::BannerPanel);
  t.Field("FramePanel", &Vesk_CrossPromotion::FramePanel);
  t.Field("Icon_banner", &Vesk_CrossPromotion::Icon_banner);
  t.Field("Icon_frame", &Vesk_CrossPromotion::Icon_frame);
  t.Field("Name_banner", &Vesk_CrossPromotion::Name_banner);
  t.Field("StoreHost", &Vesk_CrossPromotion::StoreHost);
  t.Operation(kRepeatPromo, &Vesk_CrossPromotion::RepeatPromo);
  t.Operation("OpenPromoGame", &Vesk_CrossPromotion::OpenPromoGame);
}

ENGINE_REGISTER(Vesk_CrossPromotion);

// 1. The resource of the identity, parsed. 2. One game per child of the document's last
// top-level element, with its icon picture when there is one. Nothing is kept from a list that
// has a problem.
std::vector<Games> Vesk_CrossPromotion::LoadGames(Developers developer) {
  const std::string identity = engine::EnumName(developer);
  const std::string resource = kDevelopersPath + identity;
  auto problem = [&resource](const std::string& what) {
    engine::Log::Warning("Cross promotion: " + resource + " " + what + "; no games are promoted");
    return std::vector<Games>{};
  };
  // 1. The list file read and parsed.
  if (!engine::Resources::Exists(resource)) return problem("is missing");
  std::optional<std::string> text = engine::Resources::LoadText(resource, engine::xml::Document::kMaxBytes);
  if (!text) return problem("cannot be read");
  engine::xml::ParseResult parsed = engine::xml::Document::Parse(*text);
  if (!parsed) return problem("is not well-formed XML (" + parsed.error.Describe() + ")");
  // 2. A game per element.
  std::vector<Games> games;
  for (const engine::xml::Element& element : parsed.document->LastTopLevel().Children()) {
    Games game;
    for (auto [name, value] : {std::pair{"name", &game.Name}, {"bundleid", &game.BundleID}, {"appid", &game.AppID}}) {
      engine::xml::Element child = element.Child(name);
      if (!child) return problem("has a game without \"" + std::string(name) + "\" (line " + std::to_string(element.Line()) + ")");
      *value = child.Text();
    }
    const std::string icon = kIconsPath + identity + "/" + game.BundleID;
    if (engine::Resources::LoadPicture(icon)) game.Icon = icon;
    games.push_back(std::move(game));
  }
  if (games.empty()) return problem("holds no game");
  return games;
}

namespace {

// --check-content reads every developer's game list there is, as the promotion panel does.
ENGINE_REGISTRATION() {
  for (int i = 0; i <= static_cast<int>(Developers::Thallix); ++i) {
    const auto developer = static_cast<Developers>(i);
    const std::string resource = Vesk_CrossPromotion::kDevelopersPath + engine::EnumName(developer);
    engine::AddContentCheck(resource + ".xml", [developer, resource] {
      if (engine::Resources::Exists(resource)) Vesk_CrossPromotion::LoadGames(developer);
    });
  }
}

}  // namespace

void Vesk_CrossPromotion::Start() {
  // 1. Once per run, with the identity of the first panel that starts; a list that could not be
  // read leaves nothing behind, and the next panel tries again.
  if (!Initialized) {
    PromoGames = LoadGames(Developr);
    Initialized = !PromoGames.empty();
  }
  // 2. Nothing to promote: the panel stays hidden.
  if (!EnabePromotion || PromoGames.empty()) {
    SetActive(PromotionPanel, false);
    return;
  }
  // 3. The panel rotates its games.
  InvokeRepeating(kRepeatPromo, kFirstPromoSeconds, RepeatRate);
  // 4. The panel of the chosen kind shown.
  SetActive(PromotionPanel, true);
  SetActive(FramePanel, PromoType == Promo::Frame);
  SetActive(BannerPanel, PromoType == Promo::Banner);
}

void Vesk_CrossPromotion::RepeatPromo() {
  if (PromoGames.empty()) return;
  if (index >= static_cast<int>(PromoGames.size())) index = 0;
  // 1. The game whose turn it is.
  const Games& game = PromoGames[static_cast<size_t>(index)];
  // 2. Its icon and name on the panel.
  if (PromoType == Promo::Banner) {
    if (engine::Image* icon = Icon_banner.Get()) icon->picture = game.Icon;
    if (engine::Text* name = Name_banner.Get()) name->SetText(game.Name);
  } else if (engine::Image* icon = Icon_frame.Get()) {
    icon->picture = game.Icon;
  }
  // 3. Its store page.
  promoLink = StoreHost.empty() ? "" : StoreHost + kDetailsPage + game.BundleID;
  // 4. The next game's turn, round to the first.
  index = index + 1 == static_cast<int>(PromoGames.size()) ? 0 : index + 1;
}

// Before the first game is shown there is no link, and nothing is opened.
void Vesk_CrossPromotion::OpenPromoGame() {
  if (!promoLink.empty()) engine::Application::OpenURL(promoLink);
}

}  // namespace game
