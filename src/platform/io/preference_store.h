// PreferenceStore: the persistent key/value store that holds all progress.
//
// 32-bit ints, 32-bit floats and texts under one namespace of keys: writing a key replaces
// whatever it held, of any type; reading it as another type gives the default. Every read
// takes a default. Writes land in memory at once and are committed to SQLite in one
// transaction by Commit(), which the engine calls at the end of every frame (paused frames
// included) and on Save, pause and quit, so a process killed at any moment loses at most the
// frame in progress.
//
// Only a damaged file (not a database, corrupt, failing its check, another program's schema)
// is moved aside as `.corrupt-N`, with one error line, and a fresh store started. Trouble is
// not damage: a store that is locked, on a full disk or read-only is never renamed. It is read
// if it can be (read-only if need be), changes wait in memory, and later commits retry,
// never waiting more than a few milliseconds in a frame. While a locked store has not been
// read yet, loaded() is false: its contents are unknown, and no one may take the empty
// store for a first run. See docs/engine.md, "The preference store".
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

  enum class State {
    Memory,    // no file: nothing outlives this run (no data directory, or none can be made)
    Waiting,   // the file is there but could not be read yet (locked): contents unknown
    ReadOnly,  // the file was read but cannot be written: changes wait in memory
    Open,      // read and written
  };

  // The longest a commit or a retry waits for another process's lock, in a frame.
  static constexpr int kFrameBusyMilliseconds = 3;
  // The longest the opening waits for one, at start-up (before any frame).
  static constexpr int kStartBusyMilliseconds = 100;
  // A store that is not open for writing tries again every this many commits (frames).
  static constexpr int kRetryEveryCommits = 30;
#if defined(__EMSCRIPTEN__)
  static constexpr int kQuitRetryMilliseconds = 0;
#else
  static constexpr int kQuitRetryMilliseconds = 2000;
#endif
  static constexpr int kQuitRetryPauseMilliseconds = 100;

  // In-memory only (tests); Open() attaches a file.
  PreferenceStore() = default;
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the store at `path` and loads it (see the top of this file). `vfs`
  // names the SQLite VFS to use (empty: the default); tests register one that fails on cue.
  void Open(const std::string& path, Log& log, const std::string& vfs = {});
  State state() const { return state_; }
  bool IsOpen() const { return state_ == State::Open; }
  // False while the file's contents are unknown (Waiting): reads then give defaults that
  // say nothing about the player's progress.
  bool loaded() const { return state_ != State::Waiting; }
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
  // logs once) when they could not be written; they stay pending for a later commit. A store
  // that is not open for writing retries its file every kRetryEveryCommits calls.
  bool Commit();
  // Explicit save point (game-services sign-in and sign-out); the same as Commit.
  bool Save() { return Commit(); }
  // The last commit of a run (quit). A store that cannot be written now may be able to in a
  // moment (a disk that filled up has room again, a lock goes): on the desktop it tries its
  // file again at once and then every kQuitRetryPauseMilliseconds, for up to
  // kQuitRetryMilliseconds, before it gives up with one line. The browser never waits on its
  // page's thread: one attempt there.
  bool CommitAtQuit();
  // After the quit's commit, on the desktop: closes the file now rather than with the store,
  // while the program's window is still up (SQLite checkpoints its log into the file then,
  // which syncs the disk). A change made later is kept in memory and said lost at the end.
  // The browser keeps its file open: its page goes on.
  void CloseAtQuit();
  std::size_t PendingCount() const { return dirty_.size(); }
  // Commits that wrote keys to the file so far (the browser copies its files out after one).
  std::uint64_t writes() const { return writes_; }
  // Keys whose change the player has been shown as done (a purchase, a completion): a commit
  // that wrote one of them is also counted in urgentWrites(), and the browser copies it out at
  // once rather than on its half-second turn.
  void SetUrgentKeys(std::set<std::string> keys) { urgent_keys_ = std::move(keys); }
  std::uint64_t urgentWrites() const { return urgent_writes_; }

 private:
  enum class Outcome { Opened, Busy, Damaged, Trouble };
  struct Attempt;

  void Set(const std::string& key, Value v);
  Outcome Attach(int busyMilliseconds);
  Outcome AttachReadOnly();
  Outcome Load(std::map<std::string, Value>& into, bool readOnly);
  void Adopt(std::map<std::string, Value> stored);
  void Tag();
  bool CheckFilesBeforeOpening();
  bool SetAsideOddJournals();
  void StartAfresh();
  void Retry();
  bool Write();
  void Close();

  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;
  sqlite3* db_ = nullptr;
  std::string path_;
  std::string vfs_;
  Log* log_ = nullptr;
  State state_ = State::Memory;
  std::uint32_t stamp_ = 0;   // written into the first page by every commit (see store_files.h)
  std::uint64_t writes_ = 0;
  std::set<std::string> urgent_keys_;
  std::uint64_t urgent_writes_ = 0;
  int since_retry_ = 0;
  bool failing_ = false;      // the last commit failed (and said so)
  bool lost_said_ = false;    // the quit said its pending changes are lost (none came since)
  bool closed_at_quit_ = false;
  std::string last_error_;    // SQLite's message of the last failed attempt
};

}  // namespace gy
