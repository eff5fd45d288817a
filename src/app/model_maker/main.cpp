// The model maker: writes the game's generated models (.glb) from its data, at build time.
//   model_maker --assets DIR --out DIR [--preview DIR [--node FILE:NODE]]
// --preview draws each file into DIR/<file>.png to look at; --node draws one node only.
// Same data, same bytes: the build may rerun it whenever the data change.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model_maker/car_parts.h"
#include "app/model_maker/glb_writer.h"
#include "app/model_maker/model_data.h"
#include "app/model_maker/place_models.h"
#include "app/model_maker/preview.h"
#include "app/model_maker/vehicle_models.h"
#include "core/pref_keys.h"

int main(int argc, char** argv) {
  using namespace gy::model_maker;
  std::string assets, out, preview, node;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--assets") assets = argv[i + 1];
    else if (flag == "--out") out = argv[i + 1];
    else if (flag == "--preview") preview = argv[i + 1];
    else if (flag == "--node") node = argv[i + 1];
    else {
      std::fprintf(stderr, "model_maker: unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (assets.empty() || out.empty() || argc % 2 == 0) {
    std::fprintf(stderr, "usage: model_maker --assets DIR --out DIR [--preview DIR [--node FILE:NODE]]\n");
    return 2;
  }
  try {
    const GameData data = ReadGameData(assets);
    std::vector<ModelFile> files;
    // Each file twice over, at full and at low detail (mesh.h), joined node by node.
    const auto figure = ReadFigureMeasures(assets);
    files.push_back(BuildAtBothDetails([&] { return BuildCarFile(data.jobs, 0, gy::kSecondCarFirstJob); }));
    files.push_back(BuildAtBothDetails([&] { return BuildCarFile(data.jobs, 1, gy::kSecondCarFirstJob); }));
    files.push_back(BuildAtBothDetails(BuildTruck));
    files.push_back(BuildAtBothDetails(BuildShowroomVehicles));
    files.push_back(BuildAtBothDetails([&] { return BuildCharacter(figure); }));
    files.push_back(BuildAtBothDetails(BuildCrane));
    files.push_back(BuildAtBothDetails(BuildGarage));
    files.push_back(BuildAtBothDetails([&] { return BuildOutdoor(data); }));
    std::filesystem::create_directories(out);
    if (!preview.empty()) std::filesystem::create_directories(preview);
    for (const ModelFile& f : files) {
      WriteGlb(f, out + "/" + f.file);
      const std::string stem = f.file.substr(0, f.file.size() - 4);
      if (preview.empty()) continue;
      if (node.empty()) WritePreview(f, preview + "/" + stem + ".png");
      else if (node.starts_with(f.file + ":")) WritePreview(f, preview + "/" + node.substr(f.file.size() + 1) + ".png", node.substr(f.file.size() + 1));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "model_maker: %s\n", e.what());
    return 1;
  }
  return 0;
}
