// PreferenceStore: the persistent key/value store that holds all progress.
//
// 32-bit ints, 32-bit floats and texts under one namespace of keys: writing a key replaces
// whatever it held, of any type; reading it as another type gives the default. Every read
// takes a default. Writes land in memory at once and are committed to SQLite in one
// transaction by Commit(), which the engine calls at the end of every frame and on Save,
// pause and quit, so a process killed at any moment loses at most the frame in progress.
// A store file that cannot be opened or is corrupt is moved aside, a fresh store is started,
// and one error line is logged.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace gy {

class Log;

class PreferenceStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // In-memory only (tests); Open() attaches a file.
  PreferenceStore() = default;
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the store at `path` and loads it. On a corrupt or unopenable file the
  // file is renamed to `path + ".corrupt-N"`, a fresh store is started and an error is logged.
  void Open(const std::string& path, Log& log);
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<Value> Raw(const std::string& key) const;
  // Every key with its value, in key order (the desktop debug overlay lists them).
  const std::map<std::string, Value>& values() const { return values_; }

  // Writes every key changed since the last commit in one transaction. Returns false (and
  // logs) when the write failed; the changes stay pending for the next commit.
  bool Commit();
  // Explicit save point (game-services sign-in and sign-out); the same as Commit.
  bool Save() { return Commit(); }
  std::size_t PendingCount() const { return dirty_.size(); }

 private:
  void Set(const std::string& key, Value v);
  bool LoadAll();
  void Close();

  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;
  sqlite3* db_ = nullptr;
  std::string path_;
  Log* log_ = nullptr;
  bool failing_ = false;  // the last commit failed (and said so)
};

}  // namespace gy
