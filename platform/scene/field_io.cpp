#include "platform/scene/field_io.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
std::string FormatNumber(double v) {
  std::string s = nlohmann::json(v).dump();
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}
}  // namespace

void FieldReader::WrongType(const std::string& expected, const nlohmann::json& got) {
  std::string shown = got.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  Problem("expected " + expected + ", found " + shown);
}

std::string FieldReader::FieldPath() const {
  std::string out;
  for (const auto& part : path_) {
    if (!out.empty() && part[0] != '[') out += ".";
    out += part;
  }
  return out;
}

void SaveFields(const TypeInfo& type, const void* obj, nlohmann::json& out, FieldWriter& writer) {
  if (!out.is_object()) out = nlohmann::json::object();
  for (const FieldInfo* f : type.AllFields()) f->save(obj, out[f->name], writer);
}

void LoadFields(const TypeInfo& type, void* obj, const nlohmann::json& in, FieldReader& reader) {
  if (!in.is_object()) return reader.WrongType("a record of fields", in);
  for (const auto& [key, value] : in.items()) {
    FieldReader::Scope scope(reader, key);
    const FieldInfo* f = type.FindField(key);
    if (!f) {
      reader.Problem("unknown field of " + type.name);
      continue;
    }
    f->load(obj, value, reader);
    double was = 0;
    if (f->hasRange && f->clamp(obj, f->min, f->max, was))
      reader.Problem(FormatNumber(was) + " is outside " + FormatNumber(f->min) + ".." + FormatNumber(f->max) +
                     "; clamped");
  }
}

}  // namespace engine
