#include "platform/scene/field_io.h"

#include <nlohmann/json.hpp>

namespace engine {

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
  }
}

}  // namespace engine
