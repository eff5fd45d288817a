// The preference store under faults: every fault met at start-up leaves the player's progress
// for the run after it, a fault that goes while the game runs is noticed by a later commit,
// and only a damaged file is set aside. Root (which the tests run as) ignores file modes, so
// the full disk and the read-only file and directory come from a VFS that fails on cue; the
// locks are real SQLite connections.
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/io/fault_vfs.h"
#include "platform/io/store_fixture.h"
#include "platform/under_node.h"

namespace gy::test {
namespace {

namespace fs = std::filesystem;
using State = PreferenceStore::State;

constexpr int kCoins = 5000;

void SavePlayer(const StoreDir& dir) {
  Engine engine(At(dir));
  engine.prefs().SetInt("coins", kCoins);
  engine.prefs().SetInt("UnlockLevel", 7);
  engine.prefs().SetInt("Onetime", 1);
  engine.Frame(kFrame);
  ASSERT_TRUE(Errors(engine.log()).empty());
}

// Lines that tell of trouble: errors and warnings.
std::vector<std::string> Trouble(const Log& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines()) {
    if (l.level != LogLevel::Info) out.push_back(l.text);
  }
  return out;
}

// Another program's connection to the store, holding a lock until it is destroyed: the
// write lock (readers go on), or with `wholeFile` the file itself (no one reads).
class Holder {
 public:
  Holder(const fs::path& store, bool wholeFile) {
    EXPECT_EQ(sqlite3_open(store.c_str(), &db_), SQLITE_OK);
    const char* sql = wholeFile ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;"
                                : "BEGIN IMMEDIATE;";
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~Holder() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

using Fault = std::shared_ptr<void>;  // the fault lasts while this is held

Fault VfsFault(StoreFault f) { return std::make_shared<ScopedStoreFault>(f); }

// The -wal of another store, committed and left behind as a killed process leaves it.
void PutForeignWal(const StoreDir& dir) {
  StoreDir other;
  Engine engine(At(other));
  engine.prefs().SetInt("coins", 1);
  engine.Frame(kFrame);
  WriteFile(dir.path() / "prefs.sqlite-wal", ReadFile(other.path() / "prefs.sqlite-wal"));
}

void Overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Case {
  const char* what;
  std::function<Fault(const StoreDir&)> injure;  // before the faulty run starts
  State during;             // the store's state in the faulty run
  bool progressShown;       // that run reads the player's coins
  std::size_t lines;        // error and warning lines of that run while the fault lasts
  const char* aside;        // a file set aside under this name, or none
  bool progressKept;        // the player's coins are there once the fault is gone
};

TEST(PreferenceFaultsTest, EachFaultKeepsTheProgressAndOnlyDamageIsSetAside) {
  const std::string header("SQLite format 3\0", 16);
  const Case cases[] = {
      {"full disk", [](const StoreDir&) { return VfsFault(StoreFault::DiskFull); },
       State::ReadOnly, true, 1, nullptr, true},
      {"another program's write lock", [](const StoreDir& d) { return Fault(std::make_shared<Holder>(d.store(), false)); },
       State::Open, true, 1, nullptr, true},
      {"another program's exclusive lock", [](const StoreDir& d) { return Fault(std::make_shared<Holder>(d.store(), true)); },
       State::Waiting, false, 1, nullptr, true},
      {"read-only directory", [](const StoreDir&) { return VfsFault(StoreFault::ReadOnlyDir); },
       State::ReadOnly, true, 1, nullptr, true},
      {"read-only file", [](const StoreDir&) { return VfsFault(StoreFault::ReadOnlyFile); },
       State::ReadOnly, true, 1, nullptr, true},
      {"zero-length file", [](const StoreDir& d) { WriteFile(d.store(), ""); return Fault(); },
       State::Open, false, 1, nullptr, false},
      {"zero-length file beside a -wal",
       [](const StoreDir& d) {
         WriteFile(d.store(), "");
         WriteFile(d.path() / "prefs.sqlite-wal", std::string(4096, '\x11'));
         return Fault();
       },
       State::Open, false, 1, "prefs.sqlite.corrupt-1", false},
      {"another database's -wal", [](const StoreDir& d) { PutForeignWal(d); return Fault(); },
       State::Open, true, 1, "prefs.sqlite.foreign-1-wal", true},
      {"corrupt table page", [](const StoreDir& d) { Overwrite(d.store(), 4096, std::string(4096, '\x5a')); return Fault(); },
       State::Open, false, 1, "prefs.sqlite.corrupt-1", false},
      {"not a database", [&](const StoreDir& d) { WriteFile(d.store(), header + std::string(4080, '\x07')); return Fault(); },
       State::Open, false, 1, "prefs.sqlite.corrupt-1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDir dir;
    SavePlayer(dir);
    std::string injured;
    {
      Fault fault = c.injure(dir);
      injured = ReadFile(dir.store());
      Engine engine(At(dir, FaultVfsName()));
      PreferenceStore& prefs = engine.prefs();
      EXPECT_EQ(prefs.state(), c.during);
      EXPECT_EQ(prefs.loaded(), c.during != State::Waiting);
      EXPECT_EQ(prefs.GetInt("coins"), c.progressShown ? kCoins : 0);
      prefs.SetInt("played", 1);
      // Retries meet the fault again: they say nothing more and rename nothing.
      engine.RunFrames(2 * PreferenceStore::kRetryEveryCommits);
      EXPECT_EQ(Trouble(engine.log()).size(), c.lines) << fmt::format("{}", fmt::join(Trouble(engine.log()), "\n"));
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.find(".foreign-") != std::string::npos) {
          EXPECT_EQ(name.rfind(c.aside ? c.aside : "-", 0), 0u) << name;
        }
      }
      if (c.aside != nullptr) {
        EXPECT_TRUE(fs::exists(dir.path() / c.aside));
      }
      // The fault goes while the game runs: a later commit finds it gone.
      fault.reset();
      engine.RunFrames(PreferenceStore::kRetryEveryCommits);
      EXPECT_EQ(prefs.state(), State::Open);
      EXPECT_EQ(prefs.GetInt("coins"), c.progressKept ? kCoins : 0);
      EXPECT_EQ(prefs.PendingCount(), 0u);
    }
    Engine next(At(dir));
    EXPECT_EQ(next.prefs().GetInt("coins"), c.progressKept ? kCoins : 0);
    EXPECT_EQ(next.prefs().GetInt("UnlockLevel"), c.progressKept ? 7 : 0);
    EXPECT_EQ(next.prefs().GetInt("played"), 1);
    EXPECT_TRUE(Trouble(next.log()).empty()) << fmt::format("{}", fmt::join(Trouble(next.log()), "\n"));
    // A file set aside keeps the bytes it had.
    if (c.aside != nullptr && std::string(c.aside).ends_with("corrupt-1")) {
      EXPECT_EQ(ReadFile(dir.path() / c.aside), injured);
    }
  }
}

TEST(PreferenceFaultsTest, AFailingCommitKeepsItsChangesAndALaterOneWritesThem) {
  StoreDir dir;
  SavePlayer(dir);
  {
    Engine engine(At(dir, FaultVfsName()));
    ASSERT_EQ(engine.prefs().state(), State::Open);
    {
      ScopedStoreFault full(StoreFault::DiskFull);
      engine.prefs().SetInt("coins", kCoins + 250);
      engine.RunFrames(10);
      EXPECT_EQ(engine.prefs().PendingCount(), 1u);
      EXPECT_EQ(Errors(engine.log()).size(), 1u);  // one line when writing starts failing
    }
    engine.Frame(kFrame);
    EXPECT_EQ(engine.prefs().PendingCount(), 0u);
    EXPECT_TRUE(engine.log().Contains("writing works again"));
  }
  Engine next(At(dir));
  EXPECT_EQ(next.prefs().GetInt("coins"), kCoins + 250);
  EXPECT_EQ(fs::exists(dir.path() / "prefs.sqlite.corrupt-1"), false);
}

// A FIFO, a directory or a socket where a store file belongs is set aside as damage is, so
// nothing opens it: opening a FIFO waits for a writer, and SQLite would then wait on it for
// ever. Start-up goes on with one line; a journal file that is no file leaves the store's own
// progress in place.
TEST(PreferenceFaultsTest, AStoreFileThatIsNoRegularFileIsSetAsideUnopened) {
  GEARYARD_SKIP_UNDER_NODE("FIFOs");
  struct NoFile {
    const char* what;
    const char* name;  // in the data directory
    std::function<void(const fs::path&)> make;
    const char* aside;
    bool progressKept;
  };
  const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
  const NoFile cases[] = {
      {"a FIFO at the store", "prefs.sqlite", fifo, "prefs.sqlite.corrupt-1", false},
      {"a directory at the store", "prefs.sqlite", [](const fs::path& p) { fs::create_directory(p); },
       "prefs.sqlite.corrupt-1", false},
      {"a FIFO at its -wal", "prefs.sqlite-wal", fifo, "prefs.sqlite.corrupt-1-wal", true},
      {"a FIFO at its -journal", "prefs.sqlite-journal", fifo, "prefs.sqlite.corrupt-1-journal", true},
  };
  for (const NoFile& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDir dir;
    SavePlayer(dir);
    const fs::path at = dir.path() / c.name;
    fs::remove(at);
    c.make(at);
    {
      Engine engine(At(dir));
      EXPECT_EQ(engine.prefs().state(), State::Open);
      EXPECT_EQ(engine.prefs().GetInt("coins"), c.progressKept ? kCoins : 0);
      const std::vector<std::string> lines = Trouble(engine.log());
      ASSERT_EQ(lines.size(), 1u) << fmt::format("{}", fmt::join(lines, "\n"));
      EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
      // Set aside as it was: still a FIFO (or a directory), never read or replaced.
      EXPECT_FALSE(fs::is_regular_file(dir.path() / c.aside));
      engine.prefs().SetInt("played", 1);
      engine.Frame(kFrame);
    }
    Engine next(At(dir));
    EXPECT_EQ(next.prefs().GetInt("played"), 1);
    EXPECT_EQ(next.prefs().GetInt("coins"), c.progressKept ? kCoins : 0);
    EXPECT_TRUE(Trouble(next.log()).empty());
  }
}

// A quit is the last chance to write what a full disk held back. It comes between the
// frames' retries, so it tries the file again itself, for a moment: changes made just before
// space returned are kept, whether the store opened without room or ran out of it later.
TEST(PreferenceFaultsTest, AQuitSoonAfterTheDiskHasRoomAgainKeepsTheChanges) {
  GEARYARD_SKIP_UNDER_NODE("a quit that waits, which the browser never does, and threads");
  struct QuitCase {
    const char* what;
    bool fullFromTheStart;  // the store opened read-only; else it filled up while open
    State before;
  };
  const QuitCase cases[] = {{"full from the start", true, State::ReadOnly}, {"full while open", false, State::Open}};
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDir dir;
    SavePlayer(dir);
    {
      std::optional<ScopedStoreFault> full;
      if (c.fullFromTheStart) full.emplace(StoreFault::DiskFull);
      Engine engine(At(dir, FaultVfsName()));
      if (!full) full.emplace(StoreFault::DiskFull);
      engine.prefs().SetInt("coins", kCoins + 250);
      engine.RunFrames(3);
      ASSERT_EQ(engine.prefs().state(), c.before);
      ASSERT_EQ(engine.prefs().PendingCount(), 1u);
      // Room comes back a moment after the quit began, between two of its tries.
      std::thread room([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * PreferenceStore::kQuitRetryPauseMilliseconds / 2));
        full.reset();
      });
      engine.Quit();
      room.join();
      EXPECT_EQ(engine.prefs().PendingCount(), 0u);
      EXPECT_FALSE(engine.log().Contains("could not be saved"));
    }
    Engine next(At(dir));
    EXPECT_EQ(next.prefs().GetInt("coins"), kCoins + 250);
  }
}

// A disk that stays full: the quit gives up after its moment, and says so once.
TEST(PreferenceFaultsTest, AQuitOnADiskThatStaysFullSaysOnceWhatIsLost) {
  StoreDir dir;
  SavePlayer(dir);
  {
    ScopedStoreFault full(StoreFault::DiskFull);
    Engine engine(At(dir, FaultVfsName()));
    engine.prefs().SetInt("coins", kCoins + 250);
    engine.prefs().SetInt("LevelNo", 4);
    engine.Quit();
  }
  // (The engine is gone: its log went with it, so the run's file tells.)
  const std::string log = ReadFile(dir.path() / "gearyard.log");
  std::size_t lost = 0;
  for (std::size_t at = 0; (at = log.find("could not be saved", at)) != std::string::npos; ++at) ++lost;
  EXPECT_EQ(lost, 1u) << log;
  EXPECT_NE(log.find("2 changes could not be saved at quit"), std::string::npos) << log;
  Engine next(At(dir));
  EXPECT_EQ(next.prefs().GetInt("coins"), kCoins);
}

// Until a locked store is read its contents are unknown: what was written over the defaults
// meanwhile (a first run's coins) gives way to what the file holds; new keys are kept.
TEST(PreferenceFaultsTest, AStoreReadLateKeepsItsValuesOverWritesMadeBeforeIt) {
  StoreDir dir;
  SavePlayer(dir);
  {
    auto lock = std::make_unique<Holder>(dir.store(), true);
    Engine engine(At(dir));
    PreferenceStore& prefs = engine.prefs();
    ASSERT_FALSE(prefs.loaded());
    prefs.SetInt("coins", 3000);
    prefs.SetInt("LevelNo", 3);
    engine.RunFrames(PreferenceStore::kRetryEveryCommits);
    EXPECT_FALSE(prefs.loaded());
    lock.reset();
    engine.RunFrames(PreferenceStore::kRetryEveryCommits);
    ASSERT_TRUE(prefs.loaded());
    EXPECT_EQ(prefs.GetInt("coins"), kCoins);
    EXPECT_EQ(prefs.GetInt("LevelNo"), 3);
    EXPECT_TRUE(engine.log().Contains("1 changes made before it could be read were dropped"));
  }
  Engine next(At(dir));
  EXPECT_EQ(next.prefs().GetInt("coins"), kCoins);
  EXPECT_EQ(next.prefs().GetInt("LevelNo"), 3);
}

}  // namespace
}  // namespace gy::test
