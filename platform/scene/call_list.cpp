/*
 * Runs the calls that content binds by name, and copies, saves and loads the lists that hold them.
 * Raising a list tries the object's built-in operation first, then the first component not yet
 * destroyed whose type has the operation. The checks made on loading search in the same order, so
 * a change to that search must be made in all of them, or loading would judge a different
 * operation than the one called. Most problems in an argument or operation name are reported while
 * the call itself is kept. Resource paths are read here as well.
 */
#include "platform/scene/call_list.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/resources.h"

namespace engine {

void CallList::Add(Ref<GameObject> target, std::string operation, Arg arg) {
  calls.push_back({target, std::move(operation), std::move(arg)});
}

// True means that the name is a built-in one, not that the call worked: a wrong argument is logged
// and still returns true, so that `Raise` does not go on to search the components.
bool CallObjectOperation(GameObject& target, const std::string& operation, const Arg& arg) {
  if (operation == "SetActive") {
    if (auto* b = std::get_if<bool>(&arg)) {
      target.SetActive(*b);
      return true;
    }
    Log::Error("SetActive on " + target.Name() + " takes a bool, not " + Describe(arg));
    return true;
  }
  return false;
}

// A new built-in operation has to be named here, in `OperationArg` and in `ArgFits` as well as in
// `CallObjectOperation`.
bool HasCallableOperation(const GameObject& target, std::string_view operation) {
  if (operation == "SetActive") return true;
  for (const auto& c : target.Components())
    if (!c->IsDestroyed() && c->GetType().FindOperation(operation)) return true;
  return false;
}

namespace {

// The operation a call names (the first component's that has it), as the call finds it.
const OperationInfo* FindCalled(const GameObject& target, std::string_view operation) {
  for (const auto& c : target.Components())
    if (const OperationInfo* op = c->IsDestroyed() ? nullptr : c->GetType().FindOperation(operation)) return op;
  return nullptr;
}

ArgKind OperationArg(const GameObject& target, std::string_view operation) {
  if (operation == "SetActive") return ArgKind::Bool;
  const OperationInfo* op = FindCalled(target, operation);
  return op ? op->arg : ArgKind::None;
}

// Whether a call's argument reaches its operation: a number where a text is taken, a text
// where a number is, or any argument to an operation that takes none would be dropped at the
// call.
bool ArgFits(const GameObject& target, std::string_view operation, const Arg& arg) {
  const ArgKind given = KindOf(arg);
  if (operation == "SetActive") return given == ArgKind::Bool;
  const OperationInfo* op = FindCalled(target, operation);
  // An unknown operation passes, because `Load` has already reported it and would otherwise report
  // the same entry twice.
  if (!op || op->anyArg) return true;
  switch (op->arg) {
    case ArgKind::None: return given == ArgKind::None;
    case ArgKind::Int: return given == ArgKind::Int || given == ArgKind::Float || given == ArgKind::Bool;
    case ArgKind::Float: return given == ArgKind::Int || given == ArgKind::Float;
    // A whole number can stand for a bool, a fraction cannot: 1 passes, 1.0 and 1.5 are reported.
    case ArgKind::Bool: return given == ArgKind::Int || given == ArgKind::Bool;
    case ArgKind::String: return given == ArgKind::String;
    // No argument passes as well, so content can write null for "no object".
    case ArgKind::Object: return given == ArgKind::Object || given == ArgKind::None;
    default: return true;  // a record (never written in content)
  }
}

}  // namespace

void CallList::Raise() const {
  // A copy: a call may change the list's owner.
  std::vector<Call> snapshot = calls;
  for (const Call& call : snapshot) {
    // Resolved just before its own call and not when the snapshot is taken, since an earlier entry
    // may have changed what the handle leads to.
    GameObject* target = call.target.Get();
    if (!target) {
      Log::Warning("A bound call to " + call.operation + " has no target");
      continue;
    }
    if (CallObjectOperation(*target, call.operation, call.arg)) continue;
    bool called = false;
    for (const auto& c : target->Components()) {
      // Only destroyed components are passed over; a disabled one, or one on an inactive object,
      // is still called.
      if (c->IsDestroyed() || !c->GetType().FindOperation(call.operation)) continue;
      c->CallOperation(call.operation, call.arg);
      called = true;
      // Leaving at once also matters because the call may add or remove components, and the loop
      // must not step on through a changed list.
      break;
    }
    if (!called) Log::Error("A bound call found no operation " + call.operation + " on " + target->Name());
  }
}

// Both the targets and the object arguments go through the map, so that a call in a copied tree
// can lead to the copies and not to the originals.
void FieldTraits<CallList>::Copy(const CallList& src, CallList& dst, const CopyMap& map) {
  dst.calls = src.calls;
  for (Call& c : dst.calls) c.target = Ref<GameObject>::FromId(map.Map(c.target.Id()));
  for (Call& c : dst.calls)
    if (auto* r = std::get_if<Ref<GameObject>>(&c.arg)) *r = Ref<GameObject>::FromId(map.Map(r->Id()));
}

// Each alternative keeps its JSON type, so a float 2 is written as 2.0 and loads as a float again.
// An empty argument or a record ends up as null, which `Load` reads as no argument.
static nlohmann::json ArgToJson(const Arg& a, FieldWriter& w) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* r = std::get_if<Ref<GameObject>>(&a)) return {{"object", w.ReferenceTo(Object::Resolve(r->Id()))}};
  return nullptr;
}

void FieldTraits<CallList>::Save(const CallList& v, nlohmann::json& out, FieldWriter& w) {
  out = nlohmann::json::array();
  for (const Call& c : v.calls) {
    nlohmann::json j = {{"target", w.ReferenceTo(Object::Resolve(c.target.Id()))}, {"operation", c.operation}};
    if (!std::holds_alternative<std::monostate>(c.arg)) j["arg"] = ArgToJson(c.arg, w);
    out.push_back(std::move(j));
  }
}

void FieldTraits<CallList>::Load(CallList& v, const nlohmann::json& in, FieldReader& r) {
  // Tested before the clear, so a value of the wrong type leaves the existing list as it was.
  if (!in.is_array()) return r.WrongType("a list of calls", in);
  v.calls.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    FieldReader::Scope scope(r, std::string("[").append(std::to_string(i)).append("]"));
    const auto& j = in[i];
    if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["operation"].is_string()) {
      r.WrongType("a call {\"target\", \"operation\", \"arg\"}", j);
      continue;
    }
    Call call;
    call.operation = j["operation"].get<std::string>();
    if (auto* target = dynamic_cast<GameObject*>(r.ResolveReference(j["target"]))) {
      call.target = target;
      if (!HasCallableOperation(*target, call.operation))
        r.Problem("no component of \"" + target->Name() + "\" has the operation \"" + call.operation + "\"");
    } else {
      // Without a target there is nothing to check or call, so the entry is dropped. An unknown
      // operation, in contrast, is reported and the entry kept.
      continue;
    }
    if (j.contains("arg")) {
      const auto& a = j["arg"];
      // Unsigned values are compared as such, because one above the signed 64-bit range would wrap
      // when read as signed. 3000000000 is more than INT_MAX (2147483647), so it is reported as
      // out of range and not rounded into a float. The range test on fractions comes before the
      // cast because converting a double too large for a float is undefined.
      const bool wholeInRange = a.is_number_unsigned() ? a.get<std::uint64_t>() <= INT_MAX
                                : a.is_number_integer() && a.get<std::int64_t>() >= INT_MIN && a.get<std::int64_t>() <= INT_MAX;
      if (a.is_boolean()) call.arg = a.get<bool>();
      else if (a.is_number_integer() && wholeInRange) call.arg = a.get<int>();
      else if (a.is_number() && !a.is_number_integer() && std::fabs(a.get<double>()) <= FLT_MAX)
        call.arg = static_cast<float>(a.get<double>());
      else if (a.is_number()) r.Problem("the argument " + a.dump() + " is out of range");
      else if (a.is_string()) call.arg = a.get<std::string>();
      else if (a.is_object() && a.contains("object")) {
        if (auto* o = dynamic_cast<GameObject*>(r.ResolveReference(a["object"]))) call.arg = Ref<GameObject>(o);
      } else if (!a.is_null()) {
        r.WrongType("an argument (number, bool, string or {\"object\": path})", a);
      }
      // `arg` is still empty here if its value was refused above. A mismatch, such as the text
      // "200" for an operation that takes a float, is only reported; the call is added all the
      // same.
      if (!ArgFits(*call.target.Get(), call.operation, call.arg))
        r.Problem("the operation \"" + call.operation + "\" takes " + ToString(OperationArg(*call.target.Get(), call.operation)) +
                  ", not " + Describe(call.arg));
    }
    v.calls.push_back(std::move(call));
  }
}

void FieldTraits<ResourcePath>::Load(ResourcePath& v, const nlohmann::json& in, FieldReader& r) {
  if (!in.is_string()) return r.WrongType("a resource path", in);
  std::string path = in.get<std::string>();
  // An empty path means no resource and skips the check. A refused path returns before the
  // assignment, so `v` keeps its earlier value.
  if (!path.empty() && !Resources::IsSafePath(path))
    return r.Problem("resource path \"" + path + "\" leaves the content folder");
  v.path = path;
}

}  // namespace engine
