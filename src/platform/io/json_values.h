// Values read out of a designer's data file (the garage's campaign, the outdoor map), each
// checked: a wrong type, a NaN or a number out of its range reads as missing, so the reader
// logs the entry and falls back instead of placing something at infinity.
#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/math.h"

namespace gy::json_values {

// The member `name` of an object, or null (also when `e` is no object).
const nlohmann::json* Field(const nlohmann::json& e, const char* name);
// `n` finite numbers from lo to hi, as an array of exactly `n`.
bool ReadFloats(const nlohmann::json* v, std::size_t n, float lo, float hi, float* out);
bool ReadVec3(const nlohmann::json* v, float lo, float hi, Vector3& out);
// "#rrggbb".
std::optional<Color> ParseColour(const nlohmann::json* c);

}  // namespace gy::json_values
