// CamLerp: glides its camera to one of a list of viewpoints, the children of `parent` in
// order. Every frame the camera moves from where it is toward the current viewpoint by a
// factor that grows from 0 to 1 over `time2reach` seconds, so it eases in and sits exactly
// on the viewpoint once the factor reaches 1.
//
// The store's arrows step through the viewpoints with OnNext and OnPrevious (one viewpoint
// per vehicle); the outdoor shop's buttons pick viewpoints 0 to 4 with Onefun .. FiveFun.
// Every selection clamps to the viewpoints there are and starts a new move.
#pragma once

#include "platform/core/engine.h"
#include "platform/base/math.h"

namespace gy {

// Spherical interpolation of positions as vectors from the world origin: the direction
// turns along the great arc, the length changes linearly. t is clamped to 0..1.
Vector3 SlerpPosition(Vector3 from, Vector3 to, float t);

class CamLerp : public ComponentOf<CamLerp> {
 public:
  static constexpr std::string_view kClassName = "CamLerp";
  static void DeclareOperations(Operations<CamLerp>& ops) {
    ops.Add("OnNext", &CamLerp::OnNext);
    ops.Add("OnPrevious", &CamLerp::OnPrevious);
    ops.Add("Onefun", &CamLerp::Onefun);
    ops.Add("Twofun", &CamLerp::Twofun);
    ops.Add("ThreeFun", &CamLerp::ThreeFun);
    ops.Add("Fourfun", &CamLerp::Fourfun);
    ops.Add("FiveFun", &CamLerp::FiveFun);
  }

  static inline Ref<CamLerp> instance;

  Ref<SceneObject> parent;
  float t = 0;

  void OnStart() override;
  void OnFrame() override;

  void OnNext();
  void OnPrevious();
  void Onefun() { Select(0); }
  void Twofun() { Select(1); }
  void ThreeFun() { Select(2); }
  void Fourfun() { Select(3); }
  void FiveFun() { Select(4); }

  int currentViewpoint() const { return num; }  // for the driver and tests

 private:
  void Select(int viewpoint);
  int ViewpointCount() const { return parent->childCount(); }

  float time2reach = 5;
  int num = 0;
};

}  // namespace gy
