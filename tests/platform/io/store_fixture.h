// Fixtures of the preference store's tests: a fresh data directory per test, engines on it,
// and the bytes of its files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"

namespace gy::test {

// A fresh directory under the system's temp folder, removed afterwards.
class StoreDir {
 public:
  StoreDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gearyard-prefs-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~StoreDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  StoreDir(const StoreDir&) = delete;
  StoreDir& operator=(const StoreDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path store() const { return path_ / "prefs.sqlite"; }

 private:
  std::filesystem::path path_;
};

inline EngineConfig At(const StoreDir& dir, const std::string& vfs = {}) {
  EngineConfig c;
  c.dataDir = dir.path().string();
  c.storeVfs = vfs;
  return c;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace gy::test
