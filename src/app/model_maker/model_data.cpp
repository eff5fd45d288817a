/*
 * Turns the JSON files under the assets directory into plain structs for the model builders. Each
 * file is parsed whole, then small readers pull out the fields, passing along a `what` label that
 * grows with the path so that a failed check can say where it happened. Required fields go through
 * one checked lookup, while optional ones fall back to defaults. The figure's measures take
 * another route: their text goes to FigureMeasures::Parse, and the problems it lists become one
 * exception.
 */
#include "app/model_maker/model_data.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace gy::model_maker {

namespace {

using nlohmann::json;

json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check turns into an error that names the file.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) throw std::runtime_error(path + ": not JSON");
  return j;
}

glm::vec3 Vec3(const json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
    throw std::runtime_error(what + ": not three numbers");
  }
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The result points into `j`, so the parsed document must outlive it; ReadGameData keeps both
// documents in locals for this reason.
const json& Field(const json& j, const char* key, const std::string& what) {
  if (!j.is_object() || !j.contains(key)) throw std::runtime_error(what + ": no " + key);
  return j.at(key);
}

// "#RRGGBB" as linear 0..1 (the game's colours are given in display values; near enough).
glm::vec3 Colour(const std::string& text, const std::string& what) {
  if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    throw std::runtime_error(what + ": not a #RRGGBB colour");
  }
  // The check above leaves exactly six hex digits, so this cannot fail or overflow. "#FF8000"
  // gives the bytes 255, 128 and 0, which become about (1, 0.5, 0).
  const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
  return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}

Look ReadLook(const json& j, const std::string& what) {
  Look look;
  look.shape = Field(j, "shape", what).get<std::string>();
  look.size = Vec3(Field(j, "size", what), what + ".size");
  if (j.contains("colour")) look.colour = Colour(j.at("colour").get<std::string>(), what + ".colour");
  return look;
}

Block ReadBlock(const json& j, const std::string& what) {
  Block b;
  if (j.contains("name")) b.name = j.at("name").get<std::string>();
  b.position = Vec3(Field(j, "position", what), what + ".position");
  b.size = Vec3(Field(j, "size", what), what + ".size");
  // The default's type decides the type read: 0.0f keeps a fractional yaw, where a plain 0 would
  // cut it to an integer.
  b.yaw = j.value("yaw", 0.0f);
  return b;
}

Hall ReadHall(const json& j, const std::string& what) {
  Hall h;
  h.position = Vec3(Field(j, "position", what), what + ".position");
  h.size = Vec3(Field(j, "size", what), what + ".size");
  h.yaw = j.value("yaw", 0.0f);
  // The hall builder puts the door's edges at the offset plus and minus half the width: width 4
  // and offset 1 give a door from -1 to 3 across the front.
  h.doorWidth = j.value("doorWidth", 4.0f);
  h.doorOffset = j.value("doorOffset", 0.0f);
  return h;
}

}  // namespace

GameData ReadGameData(const std::string& assetsDir) {
  GameData data;
  const std::string garagePath = assetsDir + "/garage.json";
  const json garage = ReadJson(garagePath);
  for (const json& j : Field(garage, "jobs", garagePath)) {
    const std::string what = garagePath + ": job " + std::to_string(data.jobs.size());
    JobPart part;
    part.job = Field(j, "job", what).get<int>();
    part.name = Field(j, "name", what).get<std::string>();
    const json& mount = Field(j, "mount", what);
    part.mount = Vec3(Field(mount, "position", what), what + ".mount");
    part.mountEuler = Vec3(Field(mount, "rotation", what), what + ".mount");
    part.look = ReadLook(Field(j, "after", what), what + ".after");
    // A job's number must equal its index in the list, counting from 0, so gaps, duplicates and
    // swapped entries all stop here. The part is added only afterwards, which keeps size() equal
    // to the current index up to this point.
    if (part.job != static_cast<int>(data.jobs.size())) throw std::runtime_error(what + ": jobs out of order");
    data.jobs.push_back(part);
  }

  const std::string outdoorPath = assetsDir + "/outdoor.json";
  const json outdoor = ReadJson(outdoorPath);
  const json& ground = Field(Field(outdoor, "ground", outdoorPath), "size", outdoorPath + ": ground");
  // The second number is the extent along z, though it is stored as ground.y; the east fence takes
  // its length from it.
  data.ground = {ground.at(0).get<float>(), ground.at(1).get<float>()};
  for (const json& j : Field(outdoor, "roads", outdoorPath)) data.roads.push_back(ReadBlock(j, outdoorPath + ": road"));
  for (const json& j : Field(outdoor, "buildings", outdoorPath)) {
    data.buildings.push_back(ReadBlock(j, outdoorPath + ": building"));
  }
  data.garage = ReadHall(Field(outdoor, "garage", outdoorPath), outdoorPath + ": garage");
  data.shop = ReadHall(Field(outdoor, "shop", outdoorPath), outdoorPath + ": shop");
  for (const json& j : Field(outdoor, "parts", outdoorPath)) {
    const std::string what = outdoorPath + ": part";
    data.shopParts.emplace_back(Field(j, "name", what).get<std::string>(), ReadLook(Field(j, "look", what), what));
  }
  return data;
}

FigureMeasures ReadFigureMeasures(const std::string& assetsDir) {
  const std::string path = assetsDir + "/figure.json";
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> problems;
  FigureMeasures m = FigureMeasures::Parse(text, problems);
  if (problems.empty()) return m;
  std::string all;
  // Joins the problems with "; " between them and none in front: "a" and "b" become "a; b".
  for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
  throw std::runtime_error(path + ": " + all);
}

}  // namespace gy::model_maker
