// The model maker's mesh toolkit: triangle meshes in metres with smooth normals, built from a
// few shapes (bevelled boxes, lathed profiles: cylinders, tubes, tyres, spheres) and merged
// under transforms. Every shape is centred the way the game's primitive of the same kind is,
// so a part authored here fits the stand-in it replaces.
//
//   Mesh wheel = Lathe(TyreProfile(0.33f, 0.24f), 32);
//   wheel.Append(BevelBox({0.1f, 0.2f, 0.1f}, 0.02f), Place({0, 0.1f, 0}));
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gy::model_maker {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  float occlusion = 1;  // baked ambient light: 1 open, toward 0 in creases and underneath
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

  std::size_t triangles() const { return indices.size() / 3; }
  // Adds `other` moved by `transform` (normals by its inverse transpose, renormalised).
  Mesh& Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1));
  glm::vec3 Lowest() const;   // the smallest x, y, z over the vertices
  glm::vec3 Highest() const;
};

// How finely the shapes are made. A model file carries each node twice: as made at kFull, and
// at kLow (every box sharp, a third of a lathe's steps, roundings in one step) for what is
// small on screen and for the sun's shadow pass, where a rounding of a few pixels never shows.
enum class Detail { kFull, kLow };
Detail CurrentDetail();
// Makes the shapes at `detail` while it lives (the maker builds its files once at each level).
class DetailScope {
 public:
  explicit DetailScope(Detail detail);
  ~DetailScope();
  DetailScope(const DetailScope&) = delete;
  DetailScope& operator=(const DetailScope&) = delete;

 private:
  Detail previous_;
};

// A transform from a position, Euler degrees (applied z, then x, then y, as the game's
// transforms are) and a scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1));
glm::quat EulerRotation(glm::vec3 euler);

// A box of `size` centred on the origin whose edges and corners are rounded by `bevel`
// (below 1.5 cm: sharp, flat faces; a rounding that small does not show at play distance).
Mesh BevelBox(glm::vec3 size, float bevel);

// A profile in the (radius, height) plane turned round the y axis in `segments` steps. Two
// equal points in a row make a hard edge there; elsewhere normals are smooth.
struct ProfilePoint {
  float radius, height;
};
// `sweep` below 360 degrees leaves the turn open (an arch), starting from +x toward +z.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments, float sweep = 360);
// The steps a lathe turns in when `requested` are asked for, at the current detail.
int LatheSegments(int requested);

// Profiles for Lathe, centred on height 0.
std::vector<ProfilePoint> CylinderProfile(float radius, float length, float bevel);
std::vector<ProfilePoint> TubeProfile(float outer, float inner, float length, float bevel);
std::vector<ProfilePoint> SphereProfile(float radius, int rings);

// Shorthands: a cylinder along y, as the game's cylinder (diameter, length).
Mesh Cylinder(float diameter, float length, float bevel, int segments = 24);
Mesh Tube(float outerDiameter, float innerDiameter, float length, float bevel, int segments = 24, float sweep = 360);
Mesh Sphere(float diameter, int segments = 20);

// Bakes a cheap ambient occlusion into the vertices: darker toward `groundY` and on faces
// that look down, lighter on top, "down" after turning by `up`. Meant to run once on a
// finished node.
void BakeOcclusion(Mesh& mesh, float groundY, float fadeHeight, const glm::mat3& up = glm::mat3(1));

}  // namespace gy::model_maker
