// A look at a model without the game: a small software rasteriser that draws a ModelFile's
// nodes (roots at their preview poses; roots without one in a row) from a three-quarter view,
// lit by one sun and the baked occlusion, into a PNG.
#pragma once

#include <string>

#include "app/model_maker/model.h"

namespace gy::model_maker {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePreview(const ModelFile& model, const std::string& pngPath, int width = 800, int height = 600);

}  // namespace gy::model_maker
