/*
 * Turns the JSON text of an animation graph into an AnimGraph that animators can share. Parse
 * reads the parameters first and the layers after them, because blends and conditions name
 * parameters and are checked against those already in the graph. Within a layer the states come
 * first, then the entry and the transitions, which look states up by name. A reading method fills
 * an out argument or appends to the graph, and a false or null result tells its caller to drop the
 * item after Problem has reported it. Load reaches Parse through a cache shared by all callers.
 */
#include "platform/anim/anim_graph_file.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/anim_clip_file.h"
#include "platform/anim/anim_file_reader.h"
#include "platform/anim/state_behaviour.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/scene/content_reader.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Holds no graph of its own: the methods are const and write only to the objects passed in. The
// source name given to the base class is the only state set here.
class GraphReader : public anim_detail::AnimFileReader {
 public:
  explicit GraphReader(std::string source) : AnimFileReader("Animation graph", std::move(source)) {}

  // A bad entry is skipped and the loop goes on, so one mistake costs one parameter. Blends and
  // conditions that name a skipped parameter are then reported as well.
  void Parameters(const json& list, AnimGraph& graph) const {
    if (!list.is_array()) return Problem("parameters", "not a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& p = list[i];
      std::string where = "parameters[" + std::to_string(i) + "]";
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        Problem(where, "needs a \"name\"");
        continue;
      }
      AnimParameter param;
      param.name = p["name"].get<std::string>();
      where = "parameter " + param.name;
      // Without a "type" the parameter keeps the type AnimParameter starts with.
      if (p.contains("type") && !ReadEnum(p["type"], param.type)) {
        Problem(where, "type " + p["type"].dump() + " is not float, int, bool or trigger");
        continue;
      }
      // The first declaration wins, since names are looked up in what was already appended.
      if (graph.FindParameter(param.name) >= 0) {
        Problem(where, "is declared twice");
        continue;
      }
      if (p.contains("default")) {
        const json& d = p["default"];
        // Defaults of every type are stored as one float: true becomes 1, false 0, and an int 3
        // becomes 3.0. A default of another kind is reported, but the parameter stays with its
        // initial value.
        if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (d.is_number()) param.defaultValue = d.get<float>();
        else Problem(where, "default " + d.dump() + " is not a number or bool");
      }
      graph.parameters.push_back(std::move(param));
    }
  }

  // Fills `out` with the type name and a function that makes the behaviour. On false `out` may be
  // half filled and must be thrown away.
  bool Behaviour(const json& b, StateBehaviourEntry& out, const std::string& where) const {
    if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
      Problem(where, "needs a \"type\"");
      return false;
    }
    out.type = b["type"].get<std::string>();
    const StateBehaviourFactory* factory = StateBehaviours::Find(out.type);
    if (!factory) {
      Problem(where, "no state behaviour type " + out.type);
      return false;
    }
    // A copy, null when "fields" is absent, because the function stored below is called after the
    // document is gone.
    json fields = b.contains("fields") ? b["fields"] : json();
    // Check the fields once now, so a bad field is reported at load and not per animator.
    factory->operator()(fields, [&](std::string what) { Problem(where, what); });
    // Captures the factory and the fields by value, so it depends on neither this reader nor the
    // JSON. Its problem callback is empty because the check above has already reported what is
    // wrong.
    out.create = [factory = *factory, fields] { return factory(fields, [](std::string) {}); };
    return true;
  }

  std::shared_ptr<const AnimClip> Clip(const json& path, const std::string& where) const {
    if (!path.is_string()) {
      Problem(where, "a clip is named by its content path");
      return nullptr;
    }
    auto clip = AnimClipFile::Load(path.get<std::string>());
    if (!clip) Problem(where, "no clip " + path.get<std::string>());
    return clip;
  }

  // Accepts only a declared parameter of type Float. `out` is written before the lookup, so after
  // a false it still holds the rejected name.
  bool FloatParameter(const json& node, const char* key, const AnimGraph& graph, std::string& out,
                      const std::string& where) const {
    if (!node.contains(key) || !node[key].is_string()) {
      Problem(where, std::string("needs a \"") + key + "\"");
      return false;
    }
    out = node[key].get<std::string>();
    int i = graph.FindParameter(out);
    // The index is tested for being negative first; cast to size_t, -1 would reach far outside the
    // list.
    if (i < 0 || graph.parameters[size_t(i)].type != AnimParameterType::Float) {
      Problem(where, "no float parameter " + out);
      return false;
    }
    return true;
  }

  // A state's "clip" or "blend"; false when it names one that cannot be played.
  bool Motion(const json& s, const AnimGraph& graph, AnimMotion& out, const std::string& where) const {
    // "clip" wins when a state gives both; "blend" is then not read.
    if (s.contains("clip")) {
      auto clip = Clip(s["clip"], where);
      if (!clip) return false;
      out.kind = MotionKind::Clip;
      out.children.push_back({clip});
      return true;
    }
    // Neither key is fine: the motion stays without children and the state is timed by its own
    // "length".
    if (!s.contains("blend")) return true;
    const json& b = s["blend"];
    std::string here = where + " blend";
    // The tests run left to right, so "kind" is read only once it is known to exist. The last one
    // is needed because MotionKind also has Clip, which is no blend.
    if (!b.is_object() || !b.contains("kind") || !ReadEnum(b["kind"], out.kind) ||
        (out.kind != MotionKind::Blend1D && out.kind != MotionKind::Blend2D)) {
      Problem(here, "needs a \"kind\": blend1D or blend2D");
      return false;
    }
    bool twoD = out.kind == MotionKind::Blend2D;
    if (!FloatParameter(b, "parameter", graph, out.parameter, here)) return false;
    if (twoD && !FloatParameter(b, "parameterY", graph, out.parameterY, here)) return false;
    // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the method.
    const json& list = b.value("clips", json());
    if (!list.is_array() || list.empty()) {
      Problem(here, "needs a list of \"clips\"");
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      std::string at = here + " clips[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("clip")) {
        Problem(at, "needs a \"clip\"");
        return false;
      }
      BlendChild child;
      child.clip = Clip(c["clip"], at);
      // Unlike a bad parameter or state, one bad clip gives up the whole blend.
      if (!child.clip) return false;
      child.timeScale = Number(c, "timeScale", 1, at);
      // Mended rather than refused: a timeScale of 0 or -2 is reported and the clip plays at 1.
      if (child.timeScale <= 0) {
        Problem(at, "timeScale must be above 0");
        child.timeScale = 1;
      }
      if (!twoD) {
        child.threshold = Number(c, "threshold", 0, at);
      } else {
        const json& p = c.value("position", json());
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
          Problem(at, "position is not a list of 2 numbers");
          return false;
        }
        child.position = Vector2(p[0].get<float>(), p[1].get<float>());
      }
      // Places are compared exactly with the clips accepted so far. Thresholds 0, 0.5, 0.5 fail at
      // the third clip, and so do two clips that leave out "threshold", as both get 0.
      for (const BlendChild& other : out.children)
        if ((!twoD && other.threshold == child.threshold) || (twoD && other.position == child.position)) {
          Problem(at, "shares its place with another clip");
          return false;
        }
      out.children.push_back(std::move(child));
    }
    return true;
  }

  // Only a missing name loses the state. Other problems are reported and replaced by a fallback,
  // so transitions can still find it.
  bool State(const json& s, const AnimGraph& graph, AnimState& out, const std::string& where) const {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      Problem(where, "needs a \"name\"");
      return false;
    }
    out.name = s["name"].get<std::string>();
    std::string here = "state " + out.name;
    out.length = Number(s, "length", 1, here);
    if (out.length <= 0) {
      Problem(here, "length must be above 0");
      out.length = 1;
    }
    // A blend that fails at its third clip has already stored two children; the reset removes
    // them, leaving a state timed by "length".
    if (!Motion(s, graph, out.motion, here)) out.motion = AnimMotion{};
    // Must follow Motion. The first clip decides the default: a blend that starts with a looping
    // clip loops unless "loop" says otherwise. The clip pointer is never null here, as Motion
    // stores no child without a clip.
    bool clipLoops = !out.motion.children.empty() && out.motion.children.front().clip->loop;
    out.loop = Flag(s, "loop", clipLoops, here);
    out.speed = Number(s, "speed", 1, here);
    out.rootTurn = Number(s, "rootTurn", 0, here);
    if (s.contains("rootVelocity")) Vector(s, "rootVelocity", out.rootVelocity, here);
    if (s.contains("events")) Events(s["events"], out.events, here);
    if (s.contains("behaviours")) {
      const json& list = s["behaviours"];
      for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
        StateBehaviourEntry b;
        if (Behaviour(list[i], b, here + " behaviours[" + std::to_string(i) + "]")) out.behaviours.push_back(std::move(b));
      }
      if (!list.is_array()) Problem(here, "behaviours is not a list");
    }
    return true;
  }

  // On false the caller drops the whole transition, not just this condition, so a transition never
  // runs with fewer conditions than its file lists.
  bool Condition(const json& c, const AnimGraph& graph, AnimCondition& out, const std::string& where) const {
    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
      Problem(where, "a condition needs a \"parameter\"");
      return false;
    }
    out.parameter = c["parameter"].get<std::string>();
    if (graph.FindParameter(out.parameter) < 0) {
      Problem(where, "no parameter " + out.parameter);
      return false;
    }
    if (c.contains("mode") && !ReadEnum(c["mode"], out.mode)) {
      Problem(where, "condition mode " + c["mode"].dump() + " is unknown");
      return false;
    }
    out.threshold = Number(c, "threshold", 0, where);
    return true;
  }

  // Needs the layer's states to be complete, since both ends are resolved by name. Transitions are
  // appended in file order, which matters because the animator starts the first one that holds.
  void Transitions(const json& list, const AnimGraph& graph, AnimLayer& layer, const std::string& layerWhere) const {
    if (!list.is_array()) return Problem(layerWhere, "transitions is not a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& t = list[i];
      std::string where = layerWhere + " transitions[" + std::to_string(i) + "]";
      if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string()) {
        Problem(where, "needs \"from\" and \"to\"");
        continue;
      }
      std::string from = t["from"].get<std::string>();
      AnimTransition tr;
      tr.to = t["to"].get<std::string>();
      // "Any State" is reserved as a source: it is not looked up, and its transitions go to the
      // layer's own list.
      bool any = from == "Any State";
      if (!any && layer.FindState(from) < 0) {
        Problem(where, "no state " + from);
        continue;
      }
      if (layer.FindState(tr.to) < 0) {
        Problem(where, "no state " + tr.to);
        continue;
      }
      // The presence of the key decides, not its value: "exitTime": 0 still counts as an exit
      // time.
      tr.hasExitTime = t.contains("exitTime");
      tr.exitTime = Number(t, "exitTime", 1, where);
      tr.duration = Number(t, "duration", 0, where);
      // A negative duration becomes 0 without a report, which means a switch without a blend.
      if (tr.duration < 0) tr.duration = 0;
      tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false, where);
      if (t.contains("interruption") && !ReadEnum(t["interruption"], tr.interruption))
        Problem(where, "interruption " + t["interruption"].dump() + " is not none or nextState");
      // A flag, because a continue inside the loop over the conditions would not skip the
      // transition.
      bool ok = true;
      if (t.contains("conditions")) {
        const json& cs = t["conditions"];
        if (!cs.is_array()) {
          Problem(where, "conditions is not a list");
          ok = false;
        }
        for (size_t k = 0; ok && k < cs.size(); ++k) {
          AnimCondition c;
          if (!Condition(cs[k], graph, c, where)) ok = false;
          else tr.conditions.push_back(std::move(c));
        }
      }
      if (!ok) continue;
      // Nothing would say when such a transition should start. An empty "conditions" list counts
      // as none.
      if (!tr.hasExitTime && tr.conditions.empty()) {
        Problem(where, "has neither conditions nor an exit time");
        continue;
      }
      if (any) layer.anyState.push_back(std::move(tr));
      else layer.states[static_cast<size_t>(layer.FindState(from))].transitions.push_back(std::move(tr));
    }
  }

  void Layers(const json& list, AnimGraph& graph) const {
    if (!list.is_array()) return Problem("layers", "not a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& l = list[i];
      std::string where = "layers[" + std::to_string(i) + "]";
      if (!l.is_object()) {
        Problem(where, "not an object");
        continue;
      }
      AnimLayer layer;
      layer.name = "Layer " + std::to_string(i);
      if (l.contains("name") && l["name"].is_string()) layer.name = l["name"].get<std::string>();
      else if (l.contains("name")) Problem(where, "name " + l["name"].dump() + " is not a text");
      where = "layer " + layer.name;
      layer.ikPass = Flag(l, "ikPass", false, where);
      // Kept within 0..1, so a weight of 1.5 loads as 1.
      layer.weight = math::Clamp01(Number(l, "weight", 1, where));
      if (l.contains("mask")) {
        const json& m = l["mask"];
        for (size_t k = 0; m.is_array() && k < m.size(); ++k)
          if (m[k].is_string()) layer.mask.push_back(m[k].get<std::string>());
          else Problem(where, "mask[" + std::to_string(k) + "] is not a path");
        if (!m.is_array()) Problem(where, "mask is not a list of paths");
      }
      if (l.contains("states") && !l["states"].is_array()) Problem(where, "states is not a list");
      if (l.contains("states") && l["states"].is_array()) {
        const json& states = l["states"];
        for (size_t k = 0; k < states.size(); ++k) {
          AnimState s;
          if (!State(states[k], graph, s, where + " states[" + std::to_string(k) + "]")) continue;
          // The first state of a name is kept, so a name leads to one state in the layer.
          if (layer.FindState(s.name) >= 0) {
            Problem(where, "state " + s.name + " is declared twice");
            continue;
          }
          layer.states.push_back(std::move(s));
        }
      }
      if (layer.states.empty()) Problem(where, "has no states");
      if (l.contains("entry") && !l["entry"].is_string()) Problem(where, "entry is not the name of a state");
      if (l.contains("entry") && l["entry"].is_string()) {
        layer.entry = l["entry"].get<std::string>();
        if (layer.FindState(layer.entry) < 0) {
          Problem(where, "entry state " + layer.entry + " does not exist; the first state is the entry");
          // An empty entry stands for the first state, so a wrong name must not stay behind.
          layer.entry.clear();
        }
      }
      if (l.contains("transitions")) Transitions(l["transitions"], graph, layer, where);
      graph.layers.push_back(std::move(layer));
    }
  }

};

// The static is built at the first call, with Parse as the function that turns a file's text into
// a graph.
anim_detail::AnimFileCache<AnimGraph>& Cache() {
  static anim_detail::AnimFileCache<AnimGraph> cache("Animation graph", AnimGraphFile::Parse);
  return cache;
}

}  // namespace

// Null only when the document cannot be read. Otherwise a graph comes back, even one without
// layers, which is reported; callers must not count on a first layer.
std::shared_ptr<const AnimGraph> AnimGraphFile::Parse(const std::string& text, const std::string& source) {
  std::optional<json> read = anim_detail::ReadAnimDocument(text, "Animation graph", source);
  if (!read) return nullptr;
  const json& doc = *read;
  GraphReader reader(source);
  auto graph = std::make_shared<AnimGraph>();
  graph->name = source;
  if (doc.contains("parameters")) reader.Parameters(doc["parameters"], *graph);
  if (doc.contains("layers")) reader.Layers(doc["layers"], *graph);
  if (graph->layers.empty()) reader.Problem("layers", "the graph has no layers");
  return graph;
}

std::shared_ptr<const AnimGraph> AnimGraphFile::Load(std::string_view path) { return Cache().Load(path); }

// Graphs already handed out live on through their shared pointers.
void AnimGraphFile::ClearCache() { Cache().Clear(); }

}  // namespace engine
