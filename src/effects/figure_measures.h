// FigureMeasures: the jointed figure's sizes, joint places and colours, read from
// assets/figure.json by both sides that draw the figure: the game's Figure() and FigurePose
// (the joints' places, the limbs' lengths, the stand-ins' sizes, the tints) and the model
// maker, which puts character.glb's pivots and shapes at the same places. One file, so the
// model's joints and the game's cannot drift apart.
//
// Lengths run joint to joint (metres, figure space, feet at the origin, facing +z); a limb
// hangs down (-y) from its joint. Places of joints are from the joint above: the shoulders
// and the neck from the waist, the hips from the pelvis, the cap's middle from the neck.
//
//   std::vector<std::string> problems;
//   const FigureMeasures m = FigureMeasures::Parse(text, problems);  // built-ins where wrong
//
// This piece reads text only (no engine), so the model maker links it as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"

namespace gy {

struct FigureMeasures {
  // Where the joints are.
  float hipsHeight = 0.84f;            // the pelvis above the soles, standing
  Vector3 shoulder{0.33f, 0.6f, 0.05f};  // from the waist; the left one mirrored in x
  float hipWidth = 0.12f;              // each hip from the middle
  float neck = 0.66f;                  // above the waist: the torso's height
  Vector3 cap{0, 0.3f, 0.05f};         // the cap's middle from the neck
  // How long the limbs are.
  float upperArm = 0.3f, forearm = 0.24f;  // shoulder to elbow, elbow to wrist
  float thigh = 0.44f, shin = 0.4f;        // hip to knee, knee to sole
  // How big the pieces are. A limb's cross-section: across (x) and front to back; the
  // others across (x), tall (y) and front to back (z). The boot's height is the lowest part
  // of the shin's length.
  Vector2 torsoSize{0.5f, 0.3f};
  Vector3 headSize{0.3f, 0.32f, 0.3f}, capSize{0.32f, 0.08f, 0.36f};
  Vector2 upperArmSize{0.14f, 0.16f}, forearmSize{0.13f, 0.15f}, thighSize{0.18f, 0.22f}, shinSize{0.16f, 0.2f};
  Vector3 handSize{0.1f, 0.1f, 0.1f}, bootSize{0.17f, 0.08f, 0.3f};
  // The colours the scene gives the pieces; the clothes (torso and arms) are each figure's own.
  Color skin = Color::Hex(0xE0B48C), trousers = Color::Hex(0x2E3A4E), capColour = Color::Hex(0xF2A516),
        boots = Color::Hex(0x3B2B22);

  // The middle of a hand, from the wrist, and of a boot, from the sole under the knee: a
  // boot's toe reaches further forward than its heel back.
  Vector3 HandCentre() const { return {0, -handSize.y / 2, 0}; }
  Vector3 BootCentre() const { return {0, bootSize.y / 2, (bootSize.z - shinSize.y) / 2}; }

  // Reads figure.json's text. Every entry is required; each one missing or out of its range
  // is one line in `problems` ("joints.neck is not a number from 0.1 to 2") and keeps its
  // built-in value, as does everything when the text is no JSON object.
  static FigureMeasures Parse(const std::string& text, std::vector<std::string>& problems);
};

}  // namespace gy
