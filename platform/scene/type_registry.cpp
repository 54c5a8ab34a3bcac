/*
 * Keeps a name-to-type map of component types and answers questions about one type by walking its
 * chain of base pointers. Lookups by name or of the whole list first call RegisterLinkedLibraries,
 * while Add writes straight to the map. The map holds bare pointers, so each TypeInfo must outlive
 * its use here.
 */
#include "platform/scene/type_registry.h"

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/scene/register.h"

namespace engine {
namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  // Built on the first call, so a registration during static initialization finds it ready
  // whatever the file order.
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
  // The nearest type wins: an operation redeclared in a derived type hides its base's.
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
  // Compares addresses, not names; a type counts as itself.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain runs from derived to base, so C, B, A is read backwards as A, B, C.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

void TypeInfo::CopyFields(const void* src, void* dst, const CopyMap& map) const {
  for (const FieldInfo* f : AllFields()) f->copy(src, dst, map);
}

bool TypeRegistry::Add(const TypeInfo* type) {
  auto [it, inserted] = Types().emplace(type->name, type);
  // The first type keeps the name; adding the same pointer again returns false without an error.
  if (!inserted && it->second != type) Log::Error("Two component types are named " + type->name);
  return inserted;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  RegisterLinkedLibraries();
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  RegisterLinkedLibraries();
  std::vector<const TypeInfo*> out;
  for (const auto& [name, type] : Types()) out.push_back(type);
  return out;
}

namespace detail {
void ReportBadArgument(const Component& target, const std::string& operation, ArgKind expected, const Arg& got) {
  Log::Error(target.GetType().name + "." + operation + " takes " + ToString(expected) + ", not " + Describe(got));
}
}  // namespace detail

}  // namespace engine
