#pragma once
// Reading and writing editable fields as JSON. The reader keeps the place being read (file,
// object path, field) so that every problem in content names where it is; loading goes on.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "platform/scene/type_registry.h"

namespace engine {

class Object;

class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Reports a problem at the current place; the item is skipped and reading goes on.
  virtual void Problem(const std::string& what) = 0;
  void WrongType(const std::string& expected, const nlohmann::json& got);
  // The object or component a content reference names; null (and reported) when there is none.
  virtual Object* ResolveReference(const nlohmann::json& reference) = 0;

  // The field path being read, e.g. "Levels[1].Objectives[0].FinishPoint".
  std::string FieldPath() const;
  class Scope {
   public:
    Scope(FieldReader& reader, std::string part) : reader_(reader) { reader_.path_.push_back(std::move(part)); }
    ~Scope() { reader_.path_.pop_back(); }

   private:
    FieldReader& reader_;
  };

 private:
  std::vector<std::string> path_;
};

class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual nlohmann::json ReferenceTo(Object* target) = 0;
};

// Every field of `type` (bases first) of the object at `obj`.
void SaveFields(const TypeInfo& type, const void* obj, nlohmann::json& out, FieldWriter& writer);
// Fields present in `in` are set; absent ones keep their values; unknown ones are reported.
void LoadFields(const TypeInfo& type, void* obj, const nlohmann::json& in, FieldReader& reader);

}  // namespace engine
