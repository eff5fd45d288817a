// What the model maker reads from the game's data: the jobs' parts (assets/garage.json) and
// the outdoor map (assets/outdoor.json), only the fields that size and name a model; and the
// figure's measures (assets/figure.json), read by the game's own reader.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "effects/figure_measures.h"

namespace gy::model_maker {

struct Look {
  std::string shape = "box";  // box, cylinder or sphere, as the game's primitives
  glm::vec3 size{0.5f};       // a cylinder: diameter, length, diameter
  glm::vec3 colour{1};        // what the game tints it with (the preview shows it so)
};

struct JobPart {
  int job = 0;
  std::string name;
  glm::vec3 mount{0}, mountEuler{0};  // where it sits on its car, for the preview
  Look look;                          // its fitted look
};

struct Block {
  std::string name;
  glm::vec3 position{0}, size{1};  // position: the middle of the base (roads: the middle)
  float yaw = 0;
};

struct Hall {
  glm::vec3 position{0}, size{1};
  float yaw = 0, doorWidth = 4, doorOffset = 0;
};

struct GameData {
  std::vector<JobPart> jobs;
  glm::vec2 ground{240, 240};
  std::vector<Block> roads, buildings;
  Hall garage, shop;
  std::vector<std::pair<std::string, Look>> shopParts;
};

// Throws std::runtime_error naming the file and the field when the data cannot be read.
GameData ReadGameData(const std::string& assetsDir);
// The figure's measures (assets/figure.json), as the game reads them; throws, naming every
// problem, where the game would fall back: a model must not be made of built-in guesses.
FigureMeasures ReadFigureMeasures(const std::string& assetsDir);

}  // namespace gy::model_maker
