// Animator cost per character per frame: 100 robots of the game's content, each sampling and
// blending its clips (the ground blend of walk, run, turns and idle by "Forward" and "Turn", the
// upper-body layer), its root motion and both hands' IK; against the plain sampling of one clip
// (the walk) on the same rig. Both report the time per character.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/anim_clip_file.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_hooks.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

using namespace engine;

namespace bench {

// Both hands reach for a point before the chest, as the aiming robot holds its gun.
class HoldGun : public Behaviour, public AnimatorIkReceiver {
  ENGINE_TYPE(HoldGun, Behaviour)
 public:
  void OnAnimatorIK(Animator& a, int layer) override {
    if (layer != 0) return;
    Vector3 grip = transform().TransformPoint(Vector3(0.1f, 1.35f, 0.45f));
    for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
      a.SetIKPositionWeight(hand, 1);
      a.SetIKPosition(hand, grip);
    }
  }
};
ENGINE_REGISTER(HoldGun);

struct Robots {
  World world;
  std::vector<Animator*> animators;
  explicit Robots(int n) {
    Log::SetEchoToStderr(false);
    Resources::SetContentFolder(SHIFTBOT_SOURCE_CONTENT_DIR);
    Content::LoadProject(world);
    GameObject* robot = Content::Template(world, "Characters/Robot");
    for (int i = 0; i < n; ++i) {
      GameObject* r = world.Instantiate(*robot, Vector3(float(i % 10) * 3, 0, float(i / 10) * 3), math::Identity());
      r->AddComponent<HoldGun>();
      animators.push_back(r->GetComponent<Animator>());
    }
  }
};

}  // namespace bench

static void BM_AnimatorPerCharacter(benchmark::State& state) {
  bench::Robots robots(100);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < robots.animators.size(); ++i) {
      Animator* a = robots.animators[i];
      // Each robot somewhere between walking and running, turning a little.
      a->SetFloat("Forward", 0.5f + 0.4f * std::sin(0.01f * float(frame + int(i) * 7)));
      a->SetFloat("Turn", 0.5f * std::sin(0.013f * float(frame + int(i) * 3)));
      a->SetBool("Aim", (frame / 120 + i) % 2 == 0);
      a->Step(1.0f / 60);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(robots.animators.size()));
  state.counters["per_character_ns"] =
      benchmark::Counter(double(state.iterations() * robots.animators.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_AnimatorPerCharacter)->Unit(benchmark::kMicrosecond);

// The floor: one clip's curves sampled and written to the same rig's nodes, nothing else.
static void BM_PlainClipSamplingPerCharacter(benchmark::State& state) {
  bench::Robots robots(1);
  auto walk = AnimClipFile::Load("anim/clips/Robot/Walk");
  Transform& root = robots.animators[0]->transform();
  std::vector<Transform*> nodes;
  for (const ClipCurve& c : walk->curves) nodes.push_back(root.Find(c.path));
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    float seconds = t - std::floor(t / walk->length) * walk->length;
    for (size_t k = 0; k < walk->curves.size(); ++k) {
      Vector3 v = walk->curves[k].Sample(seconds);
      switch (walk->curves[k].property) {
        case CurveProperty::Position: nodes[k]->SetLocalPosition(v); break;
        case CurveProperty::Rotation: nodes[k]->SetLocalRotation(math::Euler(v)); break;
        case CurveProperty::Scale: nodes[k]->SetLocalScale(v); break;
      }
    }
    benchmark::DoNotOptimize(nodes[0]->LocalRotation());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainClipSamplingPerCharacter)->Unit(benchmark::kNanosecond);
