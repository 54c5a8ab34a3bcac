/*
 * Moves the described fields of an object to and from a JSON record. Saving walks the type's
 * fields, while loading walks the keys of the record, which is why absent fields stay untouched.
 * Nested records come back into both functions through their field traits with the same reader or
 * writer, so the path grows with the depth and a problem deep inside still names its full place.
 */
#include "platform/scene/field_io.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// Whole values lose their ending: 5.0 is shown as "5", while 0.5 stays as it is.
std::string FormatNumber(double v) {
  std::string s = nlohmann::json(v).dump();
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}
}  // namespace

void FieldReader::WrongType(const std::string& expected, const nlohmann::json& got) {
  std::string shown = got.dump();
  // Long values are cut to 57 characters plus three dots, 60 in all.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  Problem("expected " + expected + ", found " + shown);
}

std::string FieldReader::FieldPath() const {
  std::string out;
  for (const auto& part : path_) {
    // An index joins without a dot: "Levels", "[1]", "Name" give "Levels[1].Name".
    if (!out.empty() && part[0] != '[') out += ".";
    out += part;
  }
  return out;
}

void SaveFields(const TypeInfo& type, const void* obj, nlohmann::json& out, FieldWriter& writer) {
  // A type without fields thus saves as an empty record, not as null.
  if (!out.is_object()) out = nlohmann::json::object();
  for (const FieldInfo* f : type.AllFields()) f->save(obj, out[f->name], writer);
}

void LoadFields(const TypeInfo& type, void* obj, const nlohmann::json& in, FieldReader& reader) {
  if (!in.is_object()) return reader.WrongType("a record of fields", in);
  for (const auto& [key, value] : in.items()) {
    // Entered before the lookup, so that an unknown key is named in its own report.
    FieldReader::Scope scope(reader, key);
    const FieldInfo* f = type.FindField(key);
    if (!f) {
      reader.Problem("unknown field of " + type.name);
      continue;
    }
    // A number beyond a ranged field's bounds is clamped as it stands in the content, before
    // it is read into the field's type: read first, 4294967296 would wrap round to 0 in an int
    // and pass as a value inside the range.
    if (f->hasRange && value.is_number()) {
      const double given = value.get<double>();
      if (given < f->min || given > f->max) {
        const double bound = given < f->min ? f->min : f->max;
        // A whole number stays whole, because integer fields refuse 10.0. With a range of 0..10,
        // 4294967296 is loaded as 10.
        const nlohmann::json clamped = value.is_number_integer() ? nlohmann::json(static_cast<std::int64_t>(bound))
                                                                 : nlohmann::json(bound);
        f->load(obj, clamped, reader);
        reader.Problem(FormatNumber(given) + " is outside " + FormatNumber(f->min) + ".." + FormatNumber(f->max) +
                       "; clamped");
        continue;
      }
    }
    f->load(obj, value, reader);
    double was = 0;
    // Values that are not plain JSON numbers skip the test above, so the field is clamped again
    // once loaded.
    if (f->hasRange && f->clamp(obj, f->min, f->max, was))
      reader.Problem(FormatNumber(was) + " is outside " + FormatNumber(f->min) + ".." + FormatNumber(f->max) +
                     "; clamped");
  }
}

}  // namespace engine
