#include "services/rate_us.h"

#include "platform/core/log.h"
#include "platform/packages/tween/tween.h"
#include "platform/scene/register.h"
#include "platform/storage/preferences.h"
#include "services/service_messages.h"

namespace game {

namespace {

// Fold and pop run one after the other, so the opening takes about 0.26 s.
constexpr float kHideSeconds = 0.01f;
constexpr float kPopSeconds = 0.25f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetTouchable(engine::Image& star, bool touchable) { star.raycastTarget = touchable; }

}  // namespace

engine::Ref<RateUs> RateUs::Instance;

void Urls::Describe(engine::TypeBuilder<Urls>& t) {
  t.Field("Google", &Urls::Google);
  t.Field("Apple", &Urls::Apple);
  t.Field("Amazon", &Urls::Amazon);
}

void RateUsScriptable::Describe(engine::TypeBuilder<RateUsScriptable>& t) {
  t.Field("Platforms", &RateUsScriptable::Platforms);
  t.Field("RateUrl", &RateUsScriptable::RateUrl);
  t.Field("MoreGamesUrl", &RateUsScriptable::MoreGamesUrl);
}

void RateUs::Describe(engine::TypeBuilder<RateUs>& t) {
  t.Field("TweenPanel", &RateUs::TweenPanel);
  t.Field("_ease", &RateUs::_ease);
  t.Field("Stars", &RateUs::Stars);
  t.Field("RatingStar", &RateUs::RatingStar);
  t.Field("_RateUs", &RateUs::_RateUs);
  t.Field("_ThankYou", &RateUs::_ThankYou);
  t.Field("Settings", &RateUs::Settings);
  t.Operation(kShowRateUs, &RateUs::ShowRateUsBinding);
  t.Operation("ThankYou", &RateUs::ThankYou);
  t.Operation("OnclickStars", &RateUs::OnclickStars);
}

ENGINE_REGISTER(RateUs);
ENGINE_REGISTER_RECORD(Urls);
ENGINE_REGISTER_RECORD(RateUsScriptable);

void RateUs::Start() {
  Instance = this;
  gameObject().SetActive(false);
}

void RateUs::ShowRateUsBinding(const engine::Arg& arg) {
  if (const bool* open = std::get_if<bool>(&arg)) {
    ShowRateUs(*open);
  } else {
    // Reached by an argument of any other type too, not just by an empty one.
    ShowRateUs();
  }
}

void RateUs::ShowRateUs(bool val) {
  // 1. Rated once: never again, closing included.
  if (engine::Preferences::GetInt(kRateUsKey) != 0) {
    engine::Log::Info(kAlreadyRated);
    return;
  }
  // 2. Shown or hidden.
  gameObject().SetActive(val);
  engine::GameObject* panel = TweenPanel.Get();
  if (val) {
    // 3. Pops in: to nothing at once, then bouncing up to full size.
    SetFirstChildActive();
    if (panel) {
      // The callback outlives this call, so it holds a Ref and looks the panel up again; a panel
      // gone by then is skipped.
      engine::Ref<engine::GameObject> target = panel;
      engine::TweenOptions pop;
      pop.ease = _ease;
      engine::TweenOptions fold;
      fold.onComplete = [target, pop] {
        if (engine::GameObject* p = target.Get()) engine::Tween::Scale(*p, engine::Vector3(1), kPopSeconds, pop);
      };
      engine::Tween::Scale(*panel, engine::Vector3(0), kHideSeconds, fold);
    }
  } else {
    // 4. Folded away, ready for the next opening.
    if (panel) engine::Tween::Scale(*panel, engine::Vector3(0), kHideSeconds);
    SetFirstChildActive();
  }
}

void RateUs::ShowRateUs() {
  // Closing has to come first: once the key is 1, ShowRateUs(false) returns before it hides
  // anything.
  if (RateUs* dialog = Instance.Get()) dialog->ShowRateUs(false);
  engine::Preferences::SetInt(kRateUsKey, 1);
  engine::Preferences::Save();
}

void RateUs::ThankYou() {
  if (RateUs* dialog = Instance.Get()) dialog->ShowRateUs(false);
}

void RateUs::OnclickStars(int x) {
  // 1. A rating still filling gives way to the new one: every star empty again. The stars keep
  // listening, so the player can change the rating, up or down, until confirming.
  engine::Tween::Kill(filling_);
  filling_ = 0;
  ++pick_;
  for (const engine::Ref<engine::Image>& ref : Stars)
    if (engine::Image* star = ref.Get()) {
      star->SetFillAmount(0);
      SetTouchable(*star, true);
    }
  // 2. Filled again up to the star touched.
  index = 0;
  FillStars(x);
}

void RateUs::FillStars(int total) {
  // 2. The follow-up panel at once, without waiting for the stars.
  const bool high = total > RatingStar;
  SetActive(_RateUs, high);
  SetActive(_ThankYou, !high);
  if (index >= total || index >= static_cast<int>(Stars.size())) return;
  engine::Image* star = Stars[static_cast<size_t>(index)].Get();
  if (!star) return;
  // 1., 3. This star fills; when it is full the next one fills, unless a new rating came meanwhile.
  engine::Ref<RateUs> self = this;
  engine::TweenOptions filling;
  filling.onComplete = [self, total, pick = pick_] {
    RateUs* dialog = self.Get();
    if (!dialog || dialog->pick_ != pick) return;
    dialog->filling_ = 0;
    ++dialog->index;
    if (dialog->index < total) dialog->FillStars(total);
  };
  filling_ = engine::Tween::Fill(*star, 1, kStarSeconds, filling);
}

void RateUs::SetFirstChildActive() {
  const auto& children = gameObject().Children();
  if (!children.empty()) children.front()->SetActive(true);
}

}  // namespace game
