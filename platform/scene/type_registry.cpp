#include "platform/scene/type_registry.h"

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/scene/field_io.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/layers.h"
#include "platform/scene/register.h"

namespace engine {
namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& o : t->operations)
      if (o.name == op) return &o;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

void TypeInfo::CopyFields(const void* src, void* dst, const CopyMap& map) const {
  for (const FieldInfo* f : AllFields()) f->copy(src, dst, map);
}

bool TypeRegistry::Add(const TypeInfo* type) {
  auto [it, inserted] = Types().emplace(type->name, type);
  if (!inserted && it->second != type) Log::Error("Two component types are named " + type->name);
  return inserted;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, type] : Types()) out.push_back(type);
  return out;
}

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

namespace {
bool ParseHex(const std::string& s, Color& c) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  auto byte = [&](size_t i, float& out) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = s[k];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out = static_cast<float>(v) / 255.0f;
    return true;
  };
  Color out;
  if (!byte(1, out.r) || !byte(3, out.g) || !byte(5, out.b)) return false;
  out.a = 1;
  if (s.size() == 9 && !byte(7, out.a)) return false;
  c = out;
  return true;
}
}  // namespace

void FieldTraits<Color>::Load(Color& c, const nlohmann::json& in, FieldReader& r) {
  if (in.is_string()) {
    if (!ParseHex(in.get<std::string>(), c)) r.WrongType("a colour \"#rrggbb\"", in);
    return;
  }
  if (in.is_array() && (in.size() == 3 || in.size() == 4)) {
    for (const auto& v : in)
      if (!v.is_number()) return r.WrongType("a colour [r, g, b, a]", in);
    c = {in[0].get<float>(), in[1].get<float>(), in[2].get<float>(), in.size() == 4 ? in[3].get<float>() : 1.0f};
    return;
  }
  r.WrongType("a colour \"#rrggbb\" or [r, g, b, a]", in);
}

void FieldTraits<LayerMask>::Save(const LayerMask& m, nlohmann::json& out, FieldWriter&) {
  out = nlohmann::json::array();
  for (int i = 0; i < Layers::kCount; ++i) {
    if (!m.Contains(i)) continue;
    const std::string& name = Layers::LayerToName(i);
    if (name.empty()) {
      out = m.value;  // an unnamed layer in the mask: keep the raw bits
      return;
    }
    out.push_back(name);
  }
}

void FieldTraits<LayerMask>::Load(LayerMask& m, const nlohmann::json& in, FieldReader& r) {
  if (in.is_number_integer()) {
    m.value = in.get<uint32_t>();
    return;
  }
  if (!in.is_array()) return r.WrongType("a list of layer names", in);
  LayerMask out;
  for (const auto& name : in) {
    if (!name.is_string()) return r.WrongType("a list of layer names", in);
    int layer = Layers::NameToLayer(name.get<std::string>());
    if (layer < 0) {
      r.Problem("unknown layer \"" + name.get<std::string>() + "\"");
      continue;
    }
    out.value |= 1u << layer;
  }
  m = out;
}

namespace detail {
void ReportBadArgument(const Component& target, const std::string& operation, ArgKind expected, const Arg& got) {
  Log::Error(target.GetType().name + "." + operation + " takes " + ToString(expected) + ", not " + Describe(got));
}
}  // namespace detail

}  // namespace engine
