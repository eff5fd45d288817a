// Preference store benchmarks: what a commit costs in each journal mode SQLite offers for a
// store that must survive a killed process, and what a frame pays while another program holds
// the store's lock (a commit that meets the write lock, a retry that meets a locked file).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/log.h"
#include "platform/io/preference_store.h"

namespace gy {
namespace {

std::string MakeDir() {
  std::string dir = (std::filesystem::temp_directory_path() / "gearyard-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return {};
  return dir;
}

// The store's own transaction (one changed key, the first-page stamp) in a given journal
// mode with synchronous=NORMAL: WAL (what the store uses), and the rollback journal as
// DELETE, TRUNCATE and PERSIST; and last WAL without the stamp, the stamp's own cost.
void BM_CommitByJournalMode(benchmark::State& state) {
  static const char* const kModes[] = {"WAL", "DELETE", "TRUNCATE", "PERSIST", "WAL"};
  const char* mode = kModes[state.range(0)];
  const bool stamp = state.range(0) != 4;
  state.SetLabel(std::string(mode) + (stamp ? "" : ", no stamp"));
  const std::string dir = MakeDir();
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/prefs.sqlite").c_str(), &db);
  sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + mode + "; PRAGMA synchronous=NORMAL;").c_str(), nullptr,
               nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('coins', 0, ?)", -1, &st, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(st, 1, ++value);
    sqlite3_step(st);
    sqlite3_reset(st);
    if (stamp) sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(value)).c_str(), nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitByJournalMode)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A store whose file another program holds: `wholeFile` false holds the write lock (the
// store reads, its commits wait), true the file itself (the store waits to read it). One
// iteration is kRetryEveryCommits frames' commits with a changed key each, so it holds one
// retry of the file: the time per iteration is that of the worst frame plus 29 cheap ones.
void BM_CommitsWhileLocked(benchmark::State& state) {
  const bool wholeFile = state.range(0) != 0;
  state.SetLabel(wholeFile ? "file locked" : "write lock held");
  const std::string dir = MakeDir();
  const std::string path = dir + "/prefs.sqlite";
  Log log;
  {
    PreferenceStore seed;
    seed.Open(path, log);
    seed.SetInt("coins", 5000);
    seed.Commit();
  }
  sqlite3* other = nullptr;
  sqlite3_open(path.c_str(), &other);
  sqlite3_exec(other,
               wholeFile ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;"
                         : "BEGIN IMMEDIATE;",
               nullptr, nullptr, nullptr);
  {
    PreferenceStore prefs;
    prefs.Open(path, log);
    int value = 0;
    for (auto _ : state) {
      for (int i = 0; i < PreferenceStore::kRetryEveryCommits; ++i) {
        prefs.SetInt("coins", ++value);
        prefs.Commit();
      }
    }
    if (prefs.PendingCount() == 0) state.SkipWithError("a commit got through the lock");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitsWhileLocked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gy
