// Small helpers for scene builders: widgets placed on a canvas at the 1280×720 reference
// resolution, labelled buttons, texts, the loading cover, coloured primitive meshes and boxes,
// objects at a pose and the standing figure of the missions' people.
//
//   SceneObject& play = MakeButton(scene, "PlayBtn", home, {0.5f, 0.6f}, {0, 0}, {320, 80}, "PLAY");
//   play.GetComponent<Button>()->Bind(menu, "playbtnfunc").Shows(levels).Hides(home);
#pragma once

#include <string>
#include <string_view>

#include "crane/garage_data.h"  // Pose
#include "effects/figure_pose.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/icon_sprites.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/hud_palette.h"
#include "services/ads_loader.h"

namespace gy::build {

// An object with a RectTransform anchored at `anchor` (fractions of the parent).
inline SceneObject& Widget(Scene& scene, std::string name, SceneObject& parent, Vector2 anchor, Vector2 position,
                          Vector2 size) {
  SceneObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<RectTransform>().Anchored(anchor, position, size);
  return o;
}

// Keeps a widget's height and vertical place but spans its parent's width less `left` and
// `right`, so it follows a canvas laid out wider or narrower than its reference.
inline RectTransform& StretchAcross(SceneObject& o, float left, float right) {
  auto& rt = o.RequireComponent<RectTransform>();
  rt.anchorMin.x = 0;
  rt.anchorMax.x = 1;
  rt.pivot.x = 0.5f;
  rt.sizeDelta.x = -(left + right);
  rt.anchoredPosition.x = (left - right) / 2;
  return rt;
}

// The home screen's side columns (the time reward, the promotions, the game services) stand
// where they do on a 1280-wide canvas and close in on the middle column as the canvas
// narrows, so they keep clear of it and of the edges down to a 1000-wide canvas. `centreX`:
// the widget's centre on a 1280-wide canvas.
inline RectTransform& HomeSideColumn(SceneObject& o, float centreX) {
  constexpr float kDrift = 0.42f;  // of the width lost, on the left; the rest on the right
  auto& rt = o.RequireComponent<RectTransform>();
  const float anchor = centreX < 640 ? kDrift : 1 - kDrift;
  rt.anchorMin.x = rt.anchorMax.x = anchor;
  rt.pivot.x = 0.5f;
  rt.anchoredPosition.x = centreX - anchor * 1280;
  return rt;
}

// An object that fills its parent.
inline SceneObject& Filler(Scene& scene, std::string name, SceneObject& parent, float inset = 0) {
  SceneObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<RectTransform>().Stretch(inset);
  return o;
}

// A plain rectangle; `blocksClicks` keeps clicks from what lies under it (dialog backdrops).
inline Image& Fill(SceneObject& o, Color color, bool blocksClicks = false) {
  auto& image = o.AddComponent<Image>();
  image.color = color;
  image.raycastTarget = blocksClicks;
  return image;
}

// One of the game's own icons (platform/ui/icon_sprites.h); clicks go through it.
inline Image& Icon(SceneObject& o, std::string_view iconName) {
  auto& image = o.AddComponent<Image>();
  image.sprite = IconSprite(iconName);
  image.raycastTarget = false;
  return image;
}

inline Text& Label(SceneObject& o, std::string text, int fontSize, Color color = Color::White(), bool bold = false,
                   TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.alignment = alignment;
  return t;
}

// A button with its label on the same object.
inline SceneObject& MakeButton(Scene& scene, std::string name, SceneObject& parent, Vector2 anchor, Vector2 position,
                              Vector2 size, std::string text, Color color = Color::Hex(0xF2A516), int fontSize = 30) {
  SceneObject& o = Widget(scene, std::move(name), parent, anchor, position, size);
  o.AddComponent<Button>().normalColor = color;
  Label(o, std::move(text), fontSize, Color::Hex(0x1B1B1B), true);
  return o;
}

// The cover over all of `canvas` while the next scene loads ("Loading..."), shown.
inline SceneObject& LoadingCover(Scene& scene, std::string name, SceneObject& canvas) {
  SceneObject& cover = Filler(scene, std::move(name), canvas);
  cover.RequireComponent<RectTransform>().fillsScreen = true;
  Fill(cover, palette::kNight, true);
  Label(Widget(scene, "Text", cover, {0.5f, 0.5f}, {0, 0}, {600, 80}), "Loading...", 44, palette::kOrange, true);
  return cover;
}

// The analytics event a control reports through the facade, when there is one to report to
// (the facade is made by the splash; a scene opened on its own has none).
inline Button& Reports(Button& button, const char* event) {
  if (AdsLoader::instance) button.Bind(*AdsLoader::instance, event);
  return button;
}

inline MeshRenderer& Mesh(SceneObject& o, PrimitiveType primitive, Color color, std::string texture = {}) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.primitive = primitive;
  r.sharedMaterial->color = color;
  r.sharedMaterial->texture = std::move(texture);
  return r;
}

// A primitive placed under `parent` (a root when null), at a local position and scale.
inline SceneObject& Part(Scene& scene, std::string name, SceneObject* parent, PrimitiveType primitive, Color color,
                        Vector3 position, Vector3 scale, Vector3 euler = {0, 0, 0}) {
  SceneObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  o.transform().SetLocalScale(scale);
  Mesh(o, primitive, color);
  return o;
}

// A box standing on its base under `parent` (local), solid when asked: walls, fences, buildings.
inline SceneObject& Block(Scene& scene, std::string name, SceneObject* parent, Color color, Vector3 base, Vector3 size,
                          bool solid, float yaw = 0) {
  SceneObject& o = Part(scene, std::move(name), parent, PrimitiveType::Box, color, base + Vector3(0, size.y / 2, 0), size,
                        {0, yaw, 0});
  if (solid) o.AddComponent<BoxCollider>();  // a unit box, scaled with its object
  return o;
}

// An object under `parent` (a root when null) at a world pose.
inline SceneObject& At(Scene& scene, std::string name, SceneObject* parent, const Pose& pose) {
  SceneObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().SetPosition(pose.position);
  o.transform().SetRotation(pose.Rotation());
  return o;
}

// A jointed figure, feet at its origin, facing +z: the walking characters, the crane's
// operator, the prop truck's driver, in the measures of assets/figure.json. Each object sits
// at its joint (the pelvis "Hips", the waist "Torso", the neck "Head", shoulders "LeftArm"/
// "RightArm", elbows "LeftForearm"/"RightForearm", wrists "LeftHand"/"RightHand", hips
// "LeftLeg"/"RightLeg", knees "LeftShin"/"RightShin", the soles under them "LeftBoot"/
// "RightBoot"; the head's "Cap" at its middle) and shows its character.glb node through the
// model table, tinted in its piece's colour; its "Look" child is the primitive stand-in, the
// figure's look and size without the model. A FigurePose on the root turns the joints (set
// its animator, hands or stance). `clothes`: its torso and arms.
inline SceneObject& Figure(Scene& scene, std::string name, SceneObject& parent, Color clothes) {
  const FigureMeasures& m = FigureMeasuresOf(scene.engine());
  SceneObject& body = scene.CreateObject(std::move(name), &parent);
  SceneObject& hips = scene.CreateObject("Hips", &body);
  hips.transform().SetLocalPosition({0, m.hipsHeight, 0});
  // A piece at `at` under `under` showing its node tinted `tint`, with its stand-in box (or
  // sphere) of `size` centred `centre` from it.
  auto piece = [&scene](std::string piece_name, SceneObject& under, Vector3 at, Color tint, PrimitiveType primitive,
                        Vector3 centre, Vector3 size) -> SceneObject& {
    SceneObject& o = scene.CreateObject(std::move(piece_name), &under);
    o.transform().SetLocalPosition(at);
    Mesh(o, primitive, tint);
    Part(scene, "Look", &o, primitive, tint, centre, size);
    return o;
  };
  // A limb of `length` hanging from its joint, of cross-section `across` (x, z).
  auto limb = [&piece](std::string limb_name, SceneObject& under, Vector3 at, Color tint, float length,
                       Vector2 across) -> SceneObject& {
    return piece(std::move(limb_name), under, at, tint, PrimitiveType::Box, {0, -length / 2, 0},
                 {across.x, length, across.y});
  };
  SceneObject& torso = piece("Torso", hips, {0, 0, 0}, clothes, PrimitiveType::Box, {0, m.neck / 2, 0},
                             {m.torsoSize.x, m.neck, m.torsoSize.y});
  SceneObject& head = piece("Head", torso, {0, m.neck, 0}, m.skin, PrimitiveType::Sphere, {0, m.headSize.y / 2, 0},
                            m.headSize);
  piece("Cap", head, m.cap, m.capColour, PrimitiveType::Box, {0, 0, 0}, m.capSize);
  for (const float side : {-1.0f, 1.0f}) {
    const std::string left = side < 0 ? "Left" : "Right";
    SceneObject& arm = limb(left + "Arm", torso, {side * m.shoulder.x, m.shoulder.y, m.shoulder.z}, clothes, m.upperArm,
                            m.upperArmSize);
    SceneObject& forearm = limb(left + "Forearm", arm, {0, -m.upperArm, 0}, clothes, m.forearm, m.forearmSize);
    piece(left + "Hand", forearm, {0, -m.forearm, 0}, m.skin, PrimitiveType::Box, m.HandCentre(), m.handSize);
    SceneObject& leg = limb(left + "Leg", hips, {side * m.hipWidth, 0, 0}, m.trousers, m.thigh, m.thighSize);
    // The shin's stand-in ends where its boot begins.
    SceneObject& shin = piece(left + "Shin", leg, {0, -m.thigh, 0}, m.trousers, PrimitiveType::Box,
                              {0, -(m.shin - m.bootSize.y) / 2, 0}, {m.shinSize.x, m.shin - m.bootSize.y, m.shinSize.y});
    piece(left + "Boot", shin, {0, -m.shin, 0}, m.boots, PrimitiveType::Box, m.BootCentre(), m.bootSize);
  }
  body.AddComponent<FigurePose>();
  return body;
}

}  // namespace gy::build
