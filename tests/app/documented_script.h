// The scripts of docs/automation.md, run for real: a fenced block after a marker line, and
// the gearyard binary run on it headless with a new, empty data directory.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/driver_fixture.h"

namespace gy::test {

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string AutomationDoc() { return ReadAll(std::filesystem::path(GEARYARD_SOURCE_DIR) / "docs/automation.md"); }

// The fenced block that follows the marker line "<!-- MARKER -->".
inline std::string BlockAfter(const std::string& doc, const std::string& marker) {
  const std::size_t at = doc.find("<!-- " + marker + " -->");
  if (at == std::string::npos) return "(no '" + marker + "' in docs/automation.md)";
  const std::size_t open = doc.find("```\n", at);
  const std::size_t close = doc.find("\n```", open + 4);
  if (open == std::string::npos || close == std::string::npos) return "(no block after '" + marker + "')";
  return doc.substr(open + 4, close - open - 4) + "\n";
}

// Runs `script` in the binary on a new data directory; its standard output and exit code.
inline std::string RunScript(const std::string& script, int& code) {
  TempDir io;
  const std::filesystem::path file = io.path() / "script.txt";
  std::ofstream(file) << script;
  const std::string command = std::string(GEARYARD_BINARY) + " --headless --data-dir '" + (io.path() / "data").string() +
                              "' --script '" + file.string() + "' 2>/dev/null";
  std::string out;
  code = -1;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    const int status = ::pclose(p);
    if (WIFEXITED(status)) code = WEXITSTATUS(status);
  }
  return out;
}

}  // namespace gy::test
