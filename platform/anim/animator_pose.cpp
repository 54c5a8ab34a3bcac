// The animator's blends and pose: blend weights from parameters, the clips' nodes found below
// the animated object, the layers' poses mixed and written, and the IK chains solved.
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/two_bone_ik.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {

constexpr int kPosition = 0, kRotation = 1, kScale = 2;

// Seconds into a clip at a state's normalised time.
float ClipSeconds(const AnimClip& clip, bool loop, float normalizedTime) {
  float n = loop ? normalizedTime - std::floor(normalizedTime) : math::Clamp01(normalizedTime);
  return n * clip.length;
}

bool InMask(const std::string& path, const std::vector<std::string>& mask) {
  if (mask.empty()) return true;
  for (const std::string& m : mask)
    if (m.empty() || path == m || (path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/'))
      return true;
  return false;
}

}  // namespace

void Animator::MotionWeights(const AnimState& s, std::vector<float>& out) const {
  const AnimMotion& m = s.motion;
  auto value = [&](const std::string& name) {
    int i = name.empty() ? -1 : graph_->FindParameter(name);
    return i < 0 ? 0.0f : params_[static_cast<size_t>(i)].value;
  };
  m.Weights(value(m.parameter), value(m.parameterY), out);
}

float Animator::StateLength(const AnimState& s, const std::vector<float>& weights) const {
  if (s.motion.kind == MotionKind::None) return s.length;
  float length = 0;
  for (size_t i = 0; i < s.motion.children.size(); ++i)
    length += weights[i] * s.motion.children[i].clip->length / s.motion.children[i].timeScale;
  return length > 1e-6f ? length : 1.0f;
}

const std::vector<AnimEvent>& Animator::EventsOf(const AnimState& s, const Clip& clip) const {
  if (s.motion.kind == MotionKind::None || !s.events.empty()) return s.events;
  // The clip that weighs most speaks for the blend.
  size_t top = 0;
  for (size_t i = 1; i < clip.weights.size(); ++i)
    if (clip.weights[i] > clip.weights[top]) top = i;
  return s.motion.children[top].clip->events;
}

int Animator::RigIndex(const std::string& path, CurveProperty property, const std::string& clip) {
  int channel = static_cast<int>(property);
  for (size_t i = 0; i < rig_.size(); ++i)
    if (rig_[i].path == path) {
      rig_[i].animates[channel] = true;
      return static_cast<int>(i);
    }
  Transform* node = path.empty() ? &transform() : transform().Find(path);
  if (!node) {
    Warn("Animation clip " + clip + " moves " + path + ", which " + gameObject().Name() + " does not have");
    return -1;
  }
  RigNode n;
  n.path = path;
  n.object = &node->gameObject();
  n.restPosition = node->LocalPosition();
  n.restRotation = node->LocalRotation();
  n.restScale = node->LocalScale();
  n.animates[channel] = true;
  rig_.push_back(std::move(n));
  return static_cast<int>(rig_.size() - 1);
}

void Animator::BindRig() {
  rigBound_ = true;
  rig_.clear();
  clipRig_.clear();
  layerMasks_.clear();
  chains_.clear();
  if (!graph_) return;
  // 1. Every clip's curves to the nodes they move, each node once.
  for (const AnimLayer& layer : graph_->layers)
    for (const AnimState& state : layer.states)
      for (const BlendChild& child : state.motion.children) {
        const AnimClip* clip = child.clip.get();
        if (!clip || clipRig_.count(clip)) continue;
        std::vector<int>& nodes = clipRig_[clip];
        for (const ClipCurve& curve : clip->curves) nodes.push_back(RigIndex(curve.path, curve.property, clip->name));
      }
  // 2. Which nodes each layer's mask lets through.
  for (const AnimLayer& layer : graph_->layers) {
    std::vector<char>& mask = layerMasks_.emplace_back(rig_.size(), 0);
    for (size_t i = 0; i < rig_.size(); ++i) mask[i] = InMask(rig_[i].path, layer.mask);
  }
  layerPose_.assign(rig_.size(), NodePose{});
  pose_.assign(rig_.size(), NodePose{});
  // 3. The IK chains' nodes.
  for (const IkChain& c : ikChains) {
    auto find = [&](const std::string& path) -> GameObject* {
      if (path.empty()) return nullptr;
      Transform* t = transform().Find(path);
      if (!t) Warn("IK chain of " + gameObject().Name() + " names " + path + ", which it does not have");
      return t ? &t->gameObject() : nullptr;
    };
    BoundChain b{c.goal, find(c.upper), find(c.middle), find(c.end), find(c.hint)};
    if (b.upper && b.middle && b.end) chains_.push_back(b);
  }
}

// Adds one state's clips, at their blend weights times `weight`, to the layer's pose.
void Animator::AddClipToPose(int layer, const Clip& clip, float weight) {
  if (clip.state < 0 || weight <= 0) return;
  const AnimState& s = StateOf(layer, clip);
  if (s.motion.kind == MotionKind::None) return;
  // A state entered in this step has not weighed its clips yet.
  const std::vector<float>* weights = &clip.weights;
  if (weights->size() != s.motion.children.size()) {
    MotionWeights(s, freshWeights_);
    weights = &freshWeights_;
  }
  for (size_t c = 0; c < s.motion.children.size(); ++c) {
    float w = weight * (*weights)[c];
    if (w <= 0) continue;
    const AnimClip& animClip = *s.motion.children[c].clip;
    auto found = clipRig_.find(&animClip);
    if (found == clipRig_.end()) continue;
    float seconds = ClipSeconds(animClip, s.loop, clip.time);
    for (size_t k = 0; k < animClip.curves.size(); ++k) {
      int node = found->second[k];
      if (node < 0) continue;
      const ClipCurve& curve = animClip.curves[k];
      Vector3 v = curve.Sample(seconds);
      NodePose& p = layerPose_[static_cast<size_t>(node)];
      switch (curve.property) {
        case CurveProperty::Position: p.position += v * w; p.weight[kPosition] += w; break;
        case CurveProperty::Scale: p.scale += v * w; p.weight[kScale] += w; break;
        case CurveProperty::Rotation: {
          Quaternion q = math::Euler(v);
          if (glm::dot(q, rig_[static_cast<size_t>(node)].restRotation) < 0) q = -q;  // one hemisphere
          p.rotation += q * w;
          p.weight[kRotation] += w;
          break;
        }
      }
    }
  }
}

void Animator::ApplyPose() {
  if (!rigBound_) BindRig();
  if (rig_.empty()) return;
  // 1. Every animated node starts at its rest placement.
  for (size_t i = 0; i < rig_.size(); ++i) {
    pose_[i].position = rig_[i].restPosition;
    pose_[i].rotation = rig_[i].restRotation;
    pose_[i].scale = rig_[i].restScale;
  }
  for (int l = 0; l < LayerCount(); ++l) {
    // 2. The layer's pose: its state, or the two of its transition by the blend's progress.
    const LayerPlay& lp = layers_[static_cast<size_t>(l)];
    float layerWeight = l == 0 ? 1.0f : lp.weight;
    if (layerWeight <= 0) continue;
    std::fill(layerPose_.begin(), layerPose_.end(), NodePose{});
    float blend = lp.blending && lp.blendDuration > 0 ? math::Clamp01(lp.blendElapsed / lp.blendDuration) : 0.0f;
    AddClipToPose(l, lp.current, 1 - blend);
    if (lp.blending) AddClipToPose(l, lp.next, blend);
    // 3. Over the layers below: the first fills up to its rest pose what its clips leave, the
    //    ones above override the nodes of their mask by their weight.
    const std::vector<char>& mask = layerMasks_[static_cast<size_t>(l)];
    for (size_t i = 0; i < rig_.size(); ++i) {
      const NodePose& p = layerPose_[i];
      NodePose& out = pose_[i];
      if (l > 0 && !mask[i]) continue;
      if (float w = p.weight[kPosition]; w > 0) {
        Vector3 v = p.position / w;
        out.position = math::Lerp(out.position, v, l == 0 ? std::min(w, 1.0f) : layerWeight * std::min(w, 1.0f));
      }
      if (float w = p.weight[kScale]; w > 0) {
        Vector3 v = p.scale / w;
        out.scale = math::Lerp(out.scale, v, l == 0 ? std::min(w, 1.0f) : layerWeight * std::min(w, 1.0f));
      }
      if (float w = p.weight[kRotation]; w > 0) {
        Quaternion q = glm::normalize(p.rotation);
        const float t = l == 0 ? std::min(w, 1.0f) : layerWeight * std::min(w, 1.0f);
        // At full weight the layer's turn is taken as it is (the short way round, as a blend
        // would end), without the blend's arc cosine and sines: most nodes of most frames.
        if (t >= 1.0f) out.rotation = glm::dot(out.rotation, q) < 0 ? -q : q;
        else out.rotation = math::Slerp(out.rotation, q, t);
      }
    }
  }
  // 4. Written to the nodes, channel by channel as the clips animate them.
  for (size_t i = 0; i < rig_.size(); ++i) {
    GameObject* object = rig_[i].object.Get();
    if (!object) continue;
    Transform& t = object->transform();
    if (rig_[i].animates[kPosition]) t.SetLocalPosition(pose_[i].position);
    if (rig_[i].animates[kRotation]) t.SetLocalRotation(pose_[i].rotation);
    if (rig_[i].animates[kScale]) t.SetLocalScale(pose_[i].scale);
  }
}

void Animator::SolveIkChains() {
  for (const BoundChain& c : chains_) {
    const IkGoal& g = ik_[static_cast<size_t>(c.goal)];
    if (g.positionWeight <= 0 && g.rotationWeight <= 0) continue;
    GameObject *upper = c.upper.Get(), *middle = c.middle.Get(), *end = c.end.Get();
    if (!upper || !middle || !end) continue;
    TwoBoneGoal goal{g.position, g.rotation, g.positionWeight, g.rotationWeight, false, Vector3(0)};
    if (GameObject* hint = c.hint.Get()) {
      goal.hasHint = true;
      goal.hint = hint->transform().Position();
    }
    SolveTwoBoneIk(upper->transform(), middle->transform(), end->transform(), goal);
  }
}

}  // namespace engine
