// The icon maker: writes the game's icon as PNG files into a folder, at the sizes asked (the
// build asks for those the desktop's icon theme and the web app's manifest take), and the
// maskable one a phone's launcher cuts to its own shape (icon_art.h draws them).
//
//   gearyard_icon_maker DIR 16 32 512   # DIR/gearyard-16.png ... and DIR/gearyard-maskable-512.png
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/icon_maker/icon_art.h"

#include <stb_image_write.h>  // Debian's libstb holds its code


namespace {

void Write(const std::filesystem::path& file, const gy::icon::IconImage& image) {
  if (stbi_write_png(file.c_str(), image.size, image.size, 4, image.rgba.data(), image.size * 4) == 0) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (int i = 2; i < argc; ++i) {
      std::size_t used = 0;
      const int size = std::stoi(argv[i], &used);
      if (argv[i][used] != '\0') throw std::invalid_argument(std::string("not a size: ") + argv[i]);
      Write(dir / ("gearyard-" + std::to_string(size) + ".png"), gy::icon::DrawIcon(size, gy::icon::IconShape::kRounded));
    }
    Write(dir / "gearyard-maskable-512.png", gy::icon::DrawIcon(512, gy::icon::IconShape::kFullBleed));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gearyard_icon_maker: %s\n", e.what());
    return 1;
  }
  return 0;
}
