/*
 * Turns parsed JSON into checked numbers, vectors and colours without throwing on a wrong type.
 * Field gives null for a missing member and the readers accept null, so a lookup can be passed
 * straight in and absence fails like a bad value.
 */
#include "platform/io/json_values.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace gy::json_values {

using nlohmann::json;

const json* Field(const json& e, const char* name) { return e.is_object() && e.contains(name) ? &e[name] : nullptr; }

// On failure `out` may already hold the elements before the bad one.
bool ReadFloats(const json* v, std::size_t n, float lo, float hi, float* out) {
  if (v == nullptr || !v->is_array() || v->size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const json& c = (*v)[i];
    if (!c.is_number()) return false;
    const double d = c.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

bool ReadVec3(const json* v, float lo, float hi, Vector3& out) {
  // Read into a local array first, so a bad element leaves `out` unchanged.
  float r[3];
  if (!ReadFloats(v, 3, lo, hi, r)) return false;
  out = {r[0], r[1], r[2]};
  return true;
}

std::optional<Color> ParseColour(const json* c) {
  if (c == nullptr || !c->is_string()) return std::nullopt;
  const std::string s = c->get<std::string>();
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  unsigned rgb = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char ch = s[i];
    const int digit = ch >= '0' && ch <= '9' ? ch - '0'
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    // Each digit shifts the earlier ones up by four bits: "#ff8000" ends as 0xff8000.
    rgb = rgb * 16 + static_cast<unsigned>(digit);
  }
  return Color::Hex(rgb);
}

}  // namespace gy::json_values
