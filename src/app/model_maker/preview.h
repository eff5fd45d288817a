// A look at a model without the game: a small software rasteriser that draws a ModelFile's
// nodes (roots at their preview poses, tinted as the game tints them; roots without a pose
// laid out in rows) from a three-quarter view, lit by one sun and the baked occlusion, into
// a PNG.
#pragma once

#include <string>

#include "app/model_maker/model.h"

namespace gy::model_maker {

// Throws std::runtime_error naming the file when it cannot be written.
// `node`: only that root node, at the origin ("" = the whole file).
void WritePreview(const ModelFile& model, const std::string& pngPath, const std::string& node = {}, int width = 800,
                  int height = 600);

}  // namespace gy::model_maker
