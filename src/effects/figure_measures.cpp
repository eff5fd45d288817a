/*
 * Turns the figure's JSON text into measures, starting from the built-in values and overwriting an
 * entry only once it has been checked. Parse walks a fixed list of group and name pairs through
 * Reader, which adds a line to the shared problem list for each bad one and carries on. A last
 * check compares two entries that can each be in range and still not fit together.
 */
#include "effects/figure_measures.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/json_values.h"

namespace gy {
namespace {

using nlohmann::json;
using namespace json_values;

// Measures of a person-sized figure: nothing below a millimetre or beyond two metres, so a
// typo cannot make a limb vanish or reach across the garage.
constexpr float kSmallest = 0.001f, kLargest = 2;

// Holds references only, so the parsed root and the problem list must outlive it.
struct Reader {
  const json& root;
  std::vector<std::string>& problems;

  // Reports a missing entry itself and returns null, so callers just return and one fault gives
  // one line.
  const json* Entry(const char* group, const char* name) {
    const json* g = Field(root, group);
    const json* v = g != nullptr ? Field(*g, name) : nullptr;
    if (v == nullptr) problems.push_back(std::string(group) + "." + name + " is missing");
    return v;
  }
  void Number(const char* group, const char* name, float& out, float lo = kSmallest) {
    const json* v = Entry(group, name);
    if (v == nullptr) return;
    // A value that is no number becomes -1e30, below every lower bound, and so falls into the same
    // message as one out of range.
    const double d = v->is_number() ? v->get<double>() : -1e30;
    if (std::isfinite(d) && d >= lo && d <= kLargest) {
      out = static_cast<float>(d);
      return;
    }
    problems.push_back(std::string(group) + "." + name + " is not a number from " + Text(lo) + " to " + Text(kLargest));
  }
  template <int N>
  void Numbers(const char* group, const char* name, glm::vec<N, float>& out, float lo = kSmallest) {
    const json* v = Entry(group, name);
    // Filled first and copied only on success, so a vector with one bad component keeps all its
    // built-in values.
    float read[N];
    if (v == nullptr) return;
    if (ReadFloats(v, N, lo, kLargest, read)) {
      for (int i = 0; i < N; ++i) out[i] = read[i];
      return;
    }
    problems.push_back(std::string(group) + "." + name + " is not " + std::to_string(N) + " numbers from " + Text(lo) +
                       " to " + Text(kLargest));
  }
  void Colour(const char* name, Color& out) {
    const json* v = Entry("colours", name);
    if (v == nullptr) return;
    if (const auto c = ParseColour(v)) {
      out = *c;
      return;
    }
    problems.push_back(std::string("colours.") + name + " is no colour \"#rrggbb\"");
  }
  // std::to_string writes six decimals, so 0.001 arrives as "0.001000" and is cut to "0.001", and
  // "2.000000" is cut to "2." and then "2".
  static std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

}  // namespace

FigureMeasures FigureMeasures::Parse(const std::string& text, std::vector<std::string>& problems) {
  FigureMeasures m;
  // With exceptions off, broken text gives a discarded value, which is not an object and ends in
  // the check below.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    problems.push_back("not a JSON object");
    return m;
  }
  Reader r{root, problems};
  r.Number("joints", "hipsHeight", m.hipsHeight);
  // A place may lie on either side of its joint, so shoulder and cap accept -2 to 2; sizes and
  // lengths keep the positive lower bound.
  r.Numbers<3>("joints", "shoulder", m.shoulder, -kLargest);
  r.Number("joints", "hipWidth", m.hipWidth);
  r.Number("joints", "neck", m.neck);
  r.Numbers<3>("joints", "cap", m.cap, -kLargest);
  r.Number("lengths", "upperArm", m.upperArm);
  r.Number("lengths", "forearm", m.forearm);
  r.Number("lengths", "thigh", m.thigh);
  r.Number("lengths", "shin", m.shin);
  r.Numbers<2>("sizes", "torso", m.torsoSize);
  r.Numbers<3>("sizes", "head", m.headSize);
  r.Numbers<3>("sizes", "cap", m.capSize);
  r.Numbers<2>("sizes", "upperArm", m.upperArmSize);
  r.Numbers<2>("sizes", "forearm", m.forearmSize);
  r.Numbers<3>("sizes", "hand", m.handSize);
  r.Numbers<2>("sizes", "thigh", m.thighSize);
  r.Numbers<2>("sizes", "shin", m.shinSize);
  r.Numbers<3>("sizes", "boot", m.bootSize);
  r.Colour("skin", m.skin);
  r.Colour("trousers", m.trousers);
  r.Colour("cap", m.capColour);
  r.Colour("boots", m.boots);
  // The boot is the lowest part of the shin: taller than the shin, it would stand the knee on it.
  if (m.bootSize.y >= m.shin) {
    problems.push_back("sizes.boot is as tall as lengths.shin or taller (both built-in)");
    m.shin = FigureMeasures{}.shin;
    m.bootSize = FigureMeasures{}.bootSize;
  }
  return m;
}

}  // namespace gy
