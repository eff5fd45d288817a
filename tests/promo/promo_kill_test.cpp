// A program killed outright while a newer descriptor is on its way leaves the cache it had:
// nothing is written before a download has completed, and then only through a rename.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "app/program/process_fixture.h"
#include "platform/scratch_dir.h"
#include "promo/descriptor_server.h"
#include "promo/promo_fixture.h"

namespace gy::test {
namespace {

namespace fs = std::filesystem;

TEST(PromoKillTest, AKillDuringADownloadLeavesThePreviousCacheIntact) {
  ScratchDir dir;
  const std::string data = dir / "data";
  const std::string script = dir.Write("start.txt", "step 6\nquit\n");
  // A first run caches the shipped sample.
  pid_t pid = SpawnGearyard({"--headless", "--data-dir", data, "--script", script}, {-1, "/dev/null"},
                            {-1, dir / "out1.txt"}, {-1, "/dev/null"});
  ASSERT_EQ(ExitCode(WaitBounded(pid)), 0);
  const std::string cache = ReadFile(data + "/Velmora_SelfCrossPromo.json");
  ASSERT_NE(cache.find("\"Version\": 1"), std::string::npos);

  // The second run's update check meets an answer that takes its time, and is killed meanwhile.
  DescriptorServer server;
  server.Serve("/promo.json", Answer::Ok(Descriptor(9, {{"app.new", server.Url("/icon.png")}})).Slow(10000));
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  pid = SpawnGearyard({"--headless", "--data-dir", data, "--script", "-", "--set",
                       "promo.self.configFileUrl=" + server.Url("/promo.json")},
                      {input[0], ""}, {-1, dir / "out2.txt"}, {-1, "/dev/null"}, {input[1]});
  ::close(input[0]);
  ASSERT_EQ(::write(input[1], "step 6\n", 7), 7);
  for (int i = 0; i < 1000 && server.Requests("/promo.json") == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(server.Requests("/promo.json"), 1);
  ::kill(pid, SIGKILL);
  WaitBounded(pid);
  ::close(input[1]);

  EXPECT_EQ(ReadFile(data + "/Velmora_SelfCrossPromo.json"), cache);
  EXPECT_FALSE(fs::exists(data + "/Velmora_SelfCrossPromo.json.part"));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(fs::exists(data + "/SelfCrossPromo_" + std::to_string(i) + ".png")) << i;
}

}  // namespace
}  // namespace gy::test
