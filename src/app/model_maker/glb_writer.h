// Writes a ModelFile as a binary glTF 2.0 file (.glb) with tinygltf: per node a mesh with one
// primitive per material; positions, normals, uvs, the baked occlusion as COLOR_0 (unsigned
// bytes, normalised) and 32-bit indices. The bytes depend on the model only, so two runs
// write the same file.
#pragma once

#include <string>

#include "app/model_maker/model.h"

namespace gy::model_maker {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteGlb(const ModelFile& model, const std::string& path);

}  // namespace gy::model_maker
