// Saves through the real gearyard binary: a frame's writes outlive a kill -9 right after it,
// under a full-screen ad too; a store locked by another program at start-up is not taken for
// a first run; a data directory that cannot be used is said on standard error.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/driver_fixture.h"
#include "app/program/process_fixture.h"


namespace gy::test {
namespace {

using nlohmann::json;

// The program with its standard input and output on pipes, driven one command at a time.
class Game {
 public:
  explicit Game(const std::string& dataDir) : err_(dir_.path() / "err.txt") {
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    pid_ = SpawnGearyard({"--headless", "--data-dir", dataDir, "--script", "-"}, {in[0], ""}, {out[1], ""},
                         {-1, err_.string()}, {in[1], out[0]});
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Game() {
    if (pid_ > 0) Wait();
    if (to_ != nullptr) std::fclose(to_);
    if (from_ != nullptr) std::fclose(from_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Sends one command and waits for its reply.
  json Ask(const std::string& command) {
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
    // A game that stops answering fails the test instead of hanging it.
    pollfd ready{fileno(from_), POLLIN, 0};
    if (poll(&ready, 1, 60000) != 1) {
      ADD_FAILURE() << command << ": no reply within a minute";
      return json::object();
    }
    char line[65536];
    if (std::fgets(line, sizeof line, from_) == nullptr) {
      ADD_FAILURE() << command << ": no reply";
      return json::object();
    }
    json reply = json::parse(line, nullptr, false);
    EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << line;
    return reply;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    const int status = WaitBounded(pid_);
    EXPECT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    pid_ = -1;
  }
  // Ends the script and the program; its exit code.
  int Wait() {
    if (to_ != nullptr) std::fclose(to_);
    to_ = nullptr;
    const int code = ExitCode(WaitBounded(pid_));
    pid_ = -1;
    return code;
  }
  std::string Stderr() const { return ReadAll(err_); }

 private:
  TempDir dir_;
  std::filesystem::path err_;
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

int Stored(const TempDir& data, const std::string& key) {
  Game game(data.str());
  return game.Ask("pref get int " + key)["value"].get<int>();
}

TEST(SaveSurvival, AFramesWritesOutliveAKillRightAfterIt) {
  TempDir data;
  {
    Game game(data.str());
    game.Ask("pref set int coins 4321");
    game.Ask("frames 1");  // the end-of-frame commit
    game.Kill();
  }
  EXPECT_EQ(Stored(data, "coins"), 4321);
}

TEST(SaveSurvival, AValueWrittenDuringAFullScreenAdOutlivesAKillAfterTheNextFrame) {
  TempDir data;
  {
    Game game(data.str());
    game.Ask("step 4");
    game.Ask("call AdsLoader FreeCash");
    game.Ask("frames 1");  // the ad goes on screen and the game into the background
    json showing = game.Ask("ads showing");
    ASSERT_TRUE(showing["paused"].get<bool>()) << showing.dump();
    ASSERT_FALSE(showing["showing"].is_null()) << showing.dump();
    game.Ask("pref set int marker 4242");
    game.Ask("frames 1");  // a paused frame: no game time, but a commit
    EXPECT_TRUE(game.Ask("ads showing")["paused"].get<bool>());
    game.Kill();
  }
  EXPECT_EQ(Stored(data, "marker"), 4242);
}

TEST(SaveSurvival, AStoreLockedAtStartUpIsNotTakenForAFirstRun) {
  TempDir data;
  {
    Game game(data.str());
    game.Ask("pref set int coins 5000");
    game.Ask("pref set int Onetime 1");
    game.Ask("pref set int UnlockLevel 7");
    ASSERT_EQ(game.Wait(), 0);
  }
  {
    // Another program holds the whole file: nothing can be read until it lets go.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Game game(data.str());
    game.Ask("until scene MainMenu 10");
    game.Ask("frames 2");
    EXPECT_EQ(game.Ask("pref get int coins")["value"], 0);  // not 3000: the first run waits
    EXPECT_EQ(game.Ask("pref get int Onetime")["value"], 0);
    sqlite3_close(other);
    game.Ask("step 1");
    EXPECT_EQ(game.Ask("pref get int coins")["value"], 5000);
    EXPECT_EQ(game.Ask("pref get int UnlockLevel")["value"], 7);
    ASSERT_EQ(game.Wait(), 0);
  }
  EXPECT_EQ(Stored(data, "coins"), 5000);
  EXPECT_EQ(Stored(data, "UnlockLevel"), 7);
}

TEST(SaveSurvival, ADataDirectoryThatCannotBeUsedIsOneLineOnStandardError) {
  TempDir io;
  const std::string file = (io.path() / "not-a-directory").string();
  std::ofstream(file) << "x";
  Game game(file);
  game.Ask("pref set int coins 1");
  EXPECT_EQ(game.Wait(), 0);
  const std::string err = game.Stderr();
  const std::string line = "gearyard: the data directory " + file + " cannot be used; progress will not be kept\n";
  EXPECT_NE(err.find(line), std::string::npos) << err;
  EXPECT_EQ(err.find("progress will not be kept"), err.rfind("progress will not be kept")) << "one line: " << err;
}

}  // namespace
}  // namespace gy::test
