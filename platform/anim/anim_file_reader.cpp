/*
 * Reads single values and events out of parsed animation JSON for the graph reader, and opens and
 * parses the documents themselves. A missing optional value gives the caller's fallback silently,
 * while one of the wrong type is reported and then gives the same fallback. Vector and Event
 * return false instead, so that their caller decides what to drop. Problems go through
 * ReportContentProblem with the file's kind and source in front.
 */
#include "platform/anim/anim_file_reader.h"

#include "platform/core/json_reader.h"
#include "platform/scene/content_reader.h"
#include "platform/storage/resources.h"

namespace engine::anim_detail {

using nlohmann::json;

void AnimFileReader::Problem(const std::string& where, const std::string& what) const {
  ReportContentProblem(kind_ + " " + source_ + ": " + where + ": " + what);
}

float AnimFileReader::Number(const json& node, const char* key, float fallback, const std::string& where) const {
  if (!node.contains(key)) return fallback;
  if (!node[key].is_number()) {
    Problem(where, std::string("\"") + key + "\" is not a number");
    return fallback;
  }
  return node[key].get<float>();
}

bool AnimFileReader::Flag(const json& node, const char* key, bool fallback, const std::string& where) const {
  if (!node.contains(key)) return fallback;
  if (!node[key].is_boolean()) {
    Problem(where, std::string("\"") + key + "\" is not true or false");
    return fallback;
  }
  return node[key].get<bool>();
}

// The key must be present, since indexing a const object with a missing key is not allowed;
// callers test contains first. On failure out keeps its earlier value.
bool AnimFileReader::Vector(const json& node, const char* key, Vector3& out, const std::string& where) const {
  const json& v = node[key];
  if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
    out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
  }
  Problem(where, std::string(key) + " is not a list of 3 numbers");
  return false;
}

bool AnimFileReader::Event(const json& e, AnimEvent& out, const std::string& where) const {
  if (!e.is_object() || !e.contains("operation") || !e["operation"].is_string()) {
    Problem(where, "needs an \"operation\"");
    return false;
  }
  out.operation = e["operation"].get<std::string>();
  out.time = Number(e, "time", 0, where);
  // Event times are a share of one pass, not seconds, with both ends allowed: 0.25 is kept, 1.5
  // drops the event.
  if (out.time < 0 || out.time > 1) {
    Problem(where, "time " + std::to_string(out.time) + " is outside 0..1");
    return false;
  }
  if (e.contains("arg")) {
    const json& a = e["arg"];
    // The integer test must come before is_number, which is true for integers too: 3 stays an int
    // and 3.0 becomes a float. An argument of another type is reported, but the event is kept
    // without it.
    if (a.is_boolean()) out.arg = a.get<bool>();
    else if (a.is_number_integer()) out.arg = a.get<int>();
    else if (a.is_number()) out.arg = a.get<float>();
    else if (a.is_string()) out.arg = a.get<std::string>();
    else if (!a.is_null()) Problem(where, "argument " + a.dump() + " is not a number, bool or string");
  }
  return true;
}

void AnimFileReader::Events(const json& list, std::vector<AnimEvent>& out, const std::string& where) const {
  if (!list.is_array()) return Problem(where, "events is not a list");
  for (size_t i = 0; i < list.size(); ++i) {
    AnimEvent e;
    // The index is the place in the file's list, so it still fits after earlier events were
    // dropped.
    if (Event(list[i], e, where + " events[" + std::to_string(i) + "]")) out.push_back(std::move(e));
  }
}

std::optional<json> ReadAnimDocument(const std::string& text, const std::string& kind, const std::string& source) {
  auto read = ReadSortedJson(text, source);
  if (!read) {
    ReportContentProblem(kind + " " + source + " is not valid JSON: " + read.problem.Where());
    return std::nullopt;
  }
  if (!read.value->is_object()) {
    ReportContentProblem(kind + " " + source + " is not a JSON object");
    return std::nullopt;
  }
  return std::move(*read.value);
}

std::optional<std::string> LoadAnimText(std::string_view path, const std::string& kind) {
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) ReportContentProblem(kind + " " + std::string(path) + " not found");
  return text;
}

}  // namespace engine::anim_detail
