// The scripts of docs/automation.md, run for real: a fenced block after a marker line, and
// the gearyard binary run on it headless, on a new, empty data directory or on one that runs
// share.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/driver_fixture.h"

namespace gy::test {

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

// How the binary runs a script: on `dataDir` (empty: a new, empty one), with `flags` after
// the script on its command line and `env` ("TZ=UTC") before it.
struct ScriptRun {
  std::string dataDir = {};
  std::string flags = {};
  std::string env = {};
};

// Runs the script file `file` in the binary; its standard output and exit code.
inline std::string RunScriptFile(const std::filesystem::path& file, int& code, const ScriptRun& how = {}) {
  TempDir io;
  const std::string data = how.dataDir.empty() ? (io.path() / "data").string() : how.dataDir;
  const std::string command = how.env + (how.env.empty() ? "" : " ") + GEARYARD_BINARY + " --headless --data-dir '" + data +
                              "' --script '" + file.string() + "' " + how.flags + " 2>/dev/null";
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

// The same for the text `script`, written to a file first.
inline std::string RunScript(const std::string& script, int& code, const ScriptRun& how = {}) {
  TempDir io;
  const std::filesystem::path file = io.path() / "script.txt";
  std::ofstream(file) << script;
  return RunScriptFile(file, code, how);
}

// A block's name in a file or a test's name: "autopilot-level-1" as "autopilot_level_1".
inline std::string Underscored(std::string name) {
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// The names of the cases of a test run once per block name.
inline std::string BlockCaseName(const testing::TestParamInfo<const char*>& info) { return Underscored(info.param); }

}  // namespace gy::test
