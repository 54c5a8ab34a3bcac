// Colours in content: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components 0..1.
#include <nlohmann/json.hpp>

#include "platform/scene/field_io.h"
#include "platform/scene/field_traits.h"

namespace engine {

namespace {
// Writes c only once the whole text has parsed, so a bad colour keeps the old value. The length
// check comes first because `byte` reads two characters without testing the bounds.
bool ParseHex(const std::string& s, Color& c) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  auto byte = [&](size_t i, float& out) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = s[k];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return false;
      // For "80" this gives 8 and then 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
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
    // Every element is checked before the first is read, since get<float> throws on a string.
    // Numbers outside 0..1 are taken unchanged.
    for (const auto& v : in)
      if (!v.is_number()) return r.WrongType("a colour [r, g, b, a]", in);
    c = {in[0].get<float>(), in[1].get<float>(), in[2].get<float>(), in.size() == 4 ? in[3].get<float>() : 1.0f};
    return;
  }
  r.WrongType("a colour \"#rrggbb\" or [r, g, b, a]", in);
}

}  // namespace engine
