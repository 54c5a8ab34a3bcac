#include "platform/anim/anim_graph_file.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/state_behaviour.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

using nlohmann::json;

class GraphReader {
 public:
  explicit GraphReader(std::string source) : source_(std::move(source)) {}

  void Problem(const std::string& where, const std::string& what) const {
    Log::Error("Animation graph " + source_ + ": " + where + ": " + what);
  }

  template <class E>
  bool ReadEnum(const json& in, E& out) const {
    if (!in.is_string()) return false;
    auto names = EngineEnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
      if (in.get<std::string>() == names[i]) return out = static_cast<E>(i), true;
    return false;
  }

  float Number(const json& node, const char* key, float fallback, const std::string& where) const {
    if (!node.contains(key)) return fallback;
    if (!node[key].is_number()) {
      Problem(where, std::string("\"") + key + "\" is not a number");
      return fallback;
    }
    return node[key].get<float>();
  }

  bool Flag(const json& node, const char* key, bool fallback, const std::string& where) const {
    if (!node.contains(key)) return fallback;
    if (!node[key].is_boolean()) {
      Problem(where, std::string("\"") + key + "\" is not true or false");
      return fallback;
    }
    return node[key].get<bool>();
  }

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
      if (p.contains("type") && !ReadEnum(p["type"], param.type)) {
        Problem(where, "type " + p["type"].dump() + " is not float, int, bool or trigger");
        continue;
      }
      if (graph.FindParameter(param.name) >= 0) {
        Problem(where, "is declared twice");
        continue;
      }
      if (p.contains("default")) {
        const json& d = p["default"];
        if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (d.is_number()) param.defaultValue = d.get<float>();
        else Problem(where, "default " + d.dump() + " is not a number or bool");
      }
      graph.parameters.push_back(std::move(param));
    }
  }

  bool Event(const json& e, AnimEvent& out, const std::string& where) const {
    if (!e.is_object() || !e.contains("operation") || !e["operation"].is_string()) {
      Problem(where, "needs an \"operation\"");
      return false;
    }
    out.operation = e["operation"].get<std::string>();
    out.time = Number(e, "time", 0, where);
    if (out.time < 0 || out.time > 1) {
      Problem(where, "time " + std::to_string(out.time) + " is outside 0..1");
      return false;
    }
    if (e.contains("arg")) {
      const json& a = e["arg"];
      if (a.is_boolean()) out.arg = a.get<bool>();
      else if (a.is_number_integer()) out.arg = a.get<int>();
      else if (a.is_number()) out.arg = a.get<float>();
      else if (a.is_string()) out.arg = a.get<std::string>();
      else if (!a.is_null()) Problem(where, "argument " + a.dump() + " is not a number, bool or string");
    }
    return true;
  }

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
    json fields = b.contains("fields") ? b["fields"] : json();
    // Check the fields once now, so a bad field is reported at load and not per animator.
    factory->operator()(fields, [&](std::string what) { Problem(where, what); });
    out.create = [factory = *factory, fields] { return factory(fields, [](std::string) {}); };
    return true;
  }

  bool State(const json& s, AnimState& out, const std::string& where) const {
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
    out.loop = Flag(s, "loop", false, here);
    out.speed = Number(s, "speed", 1, here);
    out.rootTurn = Number(s, "rootTurn", 0, here);
    if (s.contains("rootVelocity")) {
      const json& v = s["rootVelocity"];
      if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        out.rootVelocity = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
      else
        Problem(here, "rootVelocity is not a list of 3 numbers");
    }
    if (s.contains("events")) {
      const json& list = s["events"];
      for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
        AnimEvent e;
        if (Event(list[i], e, here + " events[" + std::to_string(i) + "]")) out.events.push_back(std::move(e));
      }
      if (!list.is_array()) Problem(here, "events is not a list");
    }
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
      bool any = from == "Any State";
      if (!any && layer.FindState(from) < 0) {
        Problem(where, "no state " + from);
        continue;
      }
      if (layer.FindState(tr.to) < 0) {
        Problem(where, "no state " + tr.to);
        continue;
      }
      tr.hasExitTime = t.contains("exitTime");
      tr.exitTime = Number(t, "exitTime", 1, where);
      tr.duration = Number(t, "duration", 0, where);
      if (tr.duration < 0) tr.duration = 0;
      tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false, where);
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
      layer.name = l.value("name", "Layer " + std::to_string(i));
      where = "layer " + layer.name;
      layer.ikPass = Flag(l, "ikPass", false, where);
      if (l.contains("states") && l["states"].is_array()) {
        const json& states = l["states"];
        for (size_t k = 0; k < states.size(); ++k) {
          AnimState s;
          if (!State(states[k], s, where + " states[" + std::to_string(k) + "]")) continue;
          if (layer.FindState(s.name) >= 0) {
            Problem(where, "state " + s.name + " is declared twice");
            continue;
          }
          layer.states.push_back(std::move(s));
        }
      }
      if (layer.states.empty()) Problem(where, "has no states");
      if (l.contains("entry") && l["entry"].is_string()) {
        layer.entry = l["entry"].get<std::string>();
        if (layer.FindState(layer.entry) < 0) {
          Problem(where, "entry state " + layer.entry + " does not exist; the first state is the entry");
          layer.entry.clear();
        }
      }
      if (l.contains("transitions")) Transitions(l["transitions"], graph, layer, where);
      graph.layers.push_back(std::move(layer));
    }
  }

 private:
  std::string source_;
};

std::map<std::string, std::shared_ptr<const AnimGraph>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimGraph>, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const AnimGraph> AnimGraphFile::Parse(const std::string& text, const std::string& source) {
  auto read = ReadSortedJson(text, source);
  if (!read) {
    Log::Error("Animation graph " + source + " is not valid JSON: " + read.problem.Where());
    return nullptr;
  }
  const json& doc = *read.value;
  if (!doc.is_object()) {
    Log::Error("Animation graph " + source + " is not a JSON object");
    return nullptr;
  }
  GraphReader reader(source);
  auto graph = std::make_shared<AnimGraph>();
  graph->name = source;
  if (doc.contains("parameters")) reader.Parameters(doc["parameters"], *graph);
  if (doc.contains("layers")) reader.Layers(doc["layers"], *graph);
  if (graph->layers.empty()) reader.Problem("layers", "the graph has no layers");
  return graph;
}

std::shared_ptr<const AnimGraph> AnimGraphFile::Load(std::string_view path) {
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Log::Error("Animation graph " + std::string(path) + " not found");
    return nullptr;
  }
  auto graph = Parse(*text, std::string(path));
  if (graph) Cache()[std::string(path)] = graph;
  return graph;
}

void AnimGraphFile::ClearCache() { Cache().clear(); }

}  // namespace engine
