// The promotion components' course over scene starts and app runs, the version rule, the
// display, and every failure: against a loopback HTTP server and file:// addresses.
#include "promo/cross_promo_handler.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "promo/descriptor_server.h"
#include "promo/promo_fixture.h"

namespace gy::test {
namespace {

namespace fs = std::filesystem;

// Runs a whole engine against the loopback server and checks what the promotion components leave
// on disk, in the log and on the screen. A test sets routes on the server, points a component at
// /promo.json and launches; the descriptor is fetched and cached, then its icons, then an app is
// shown. LaunchAndSettle stands for a new run of the app over the same data directory, and Reload
// followed by Settle for another scene start within that run. Request counts add up over both, so
// tests compare totals, and re-serving a path changes the next answer without resetting its count.
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=";

class CrossPromoHandlerTest : public PromoFixture {
 protected:
  DescriptorServer server;

  // Serves a descriptor of `version` with `count` apps "app.i" whose icons are on the server.
  std::string ServeApps(int version, int count, const std::string& path = "/promo.json") {
    // Icon addresses carry the app's index, and the pictures repeat after four: app 5 gets
    // IconBytes(1).
    std::vector<App> apps;
    for (int i = 0; i < count; ++i) {
      server.Serve("/icon" + std::to_string(i) + ".png", Answer::Ok(IconBytes(i % 4)));
      apps.push_back({"app." + std::to_string(i), server.Url("/icon" + std::to_string(i) + ".png")});
    }
    const std::string text = Descriptor(version, apps);
    server.Serve(path, Answer::Ok(text));
    return text;
  }
  int IconRequests(int count) const {
    int n = 0;
    for (int i = 0; i < count; ++i) n += server.Requests("/icon" + std::to_string(i) + ".png");
    return n;
  }
  // Takes away the caches and icons so that the next launch finds no descriptor, while the .sqlite
  // file and the log stay. Callers reset the engine first, since a live one could still be writing
  // here.
  void ClearData() {
    for (const auto& entry : fs::directory_iterator(data.path())) {
      if (entry.path().extension() != ".sqlite" && entry.path().filename() != "gearyard.log") fs::remove(entry.path());
    }
  }
};

// Follows one install through its first run, a second scene start and a second run; the descriptor
// may be asked for once in each run, not at each scene start.
TEST_F(CrossPromoHandlerTest, FirstRunDownloadsAndCachesLaterStartsOfTheRunStayOffline) {
  const std::string text = ServeApps(3, 2);
  self = {server.Url("/promo.json"), true};
  LaunchAndSettle();

  // The cache holds the text as received, and every icon its bytes.
  EXPECT_EQ(ReadFile(Path("Velmora_SelfCrossPromo.json")), text);
  EXPECT_EQ(ReadFile(Path("SelfCrossPromo_0.png")), IconBytes(0));
  EXPECT_EQ(ReadFile(Path("SelfCrossPromo_1.png")), IconBytes(1));
  EXPECT_FALSE(Exists("Velmora_SelfCrossPromo.json.part"));
  EXPECT_EQ(server.Requests("/promo.json"), 1);
  EXPECT_EQ(IconRequests(2), 2);
  SelfCrossPromotionHandler& panel = Panel();
  ASSERT_TRUE(panel._currentDesc);
  EXPECT_EQ(panel._currentDesc->Version, 3);
  // Set by the first download too, so the run that made the cache does not look for updates again.
  EXPECT_TRUE(panel._updatesChecked());
  ASSERT_TRUE(Icon().sprite);
  EXPECT_EQ(Icon().sprite->width, 128);
  // Apps are named after their index, so the id must match the random index that was picked.
  EXPECT_EQ(panel.id, "app." + std::to_string(panel.randomNumberofApps));
  EXPECT_EQ(Press(), std::vector<std::string>{kStore + panel.id});
  EXPECT_EQ(LinesWith("SelfCrossPromo: "),
            (std::vector<std::string>{"SelfCrossPromo: data path: " + Path("Velmora_SelfCrossPromo.json"),
                                      "SelfCrossPromo: Descriptor downloaded", "SelfCrossPromo: First time file load"}));

  // A later scene start of the same run: shown from the cache, nothing fetched.
  Reload();
  Settle();
  EXPECT_EQ(server.TotalRequests(), 3);
  ASSERT_TRUE(Icon().sprite);
  EXPECT_EQ(Press().size(), 1u);

  // The next run looks once for a newer version: the same one changes nothing.
  Launch();
  ASSERT_TRUE(Icon().sprite);  // shown within the scene-start step, from the cache
  Settle();
  // One request from each run; the icons stay at 2 because an equal version does not fetch them.
  EXPECT_EQ(server.Requests("/promo.json"), 2);
  EXPECT_EQ(IconRequests(2), 2);
  EXPECT_EQ(ReadFile(Path("Velmora_SelfCrossPromo.json")), text);
  EXPECT_EQ(CountLogged("SelfCrossPromo: Downloaded version is not new."), 1);
  Reload();
  Settle();
  EXPECT_EQ(server.Requests("/promo.json"), 2);
}

// Without a cache a failed check does not use up the run's one attempt, unlike a failure with a
// cache, where the next scene start stays offline.
TEST_F(CrossPromoHandlerTest, AFailedFirstDownloadShowsNothingAndTheNextSceneStartTriesAgain) {
  server.Serve("/promo.json", Answer::Status(404, "Not Found"));
  self.url = server.Url("/promo.json");
  LaunchAndSettle();
  EXPECT_EQ(CountLogged("SelfCrossPromo: WWW error: 404 Not Found"), 1);
  EXPECT_FALSE(Exists("Velmora_SelfCrossPromo.json"));
  EXPECT_FALSE(Icon().sprite);
  EXPECT_TRUE(Play().onClick.empty());
  EXPECT_TRUE(LinesWith("SelfCrossPromo: data path").empty());  // informational: logOn is off

  ServeApps(1, 1);
  Reload();  // no cache: the scene start checks whatever the flag says
  Settle();
  EXPECT_EQ(server.Requests("/promo.json"), 2);
  EXPECT_TRUE(Exists("Velmora_SelfCrossPromo.json"));
  EXPECT_TRUE(Icon().sprite);
  EXPECT_EQ(Press(), std::vector<std::string>{std::string(kStore) + "app.0"});
}

TEST_F(CrossPromoHandlerTest, OnlyAStrictlyNewerVersionReplacesTheCache) {
  struct Case {
    int version;
    int count;
    bool accepted;
  };
  // The cache holds version 3 with 5 apps: an equal 3 and a lower 2 are refused, 4 is taken and
  // shortens the list to 3.
  const Case cases[] = {{3, 5, false}, {2, 1, false}, {4, 3, true}};
  self.url = server.Url("/promo.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    engine.reset();
    ClearData();
    const std::string cached = ServeApps(3, 5);
    LaunchAndSettle();
    ASSERT_TRUE(Exists("SelfCrossPromo_4.png"));
    // Counts run on from case to case, so the icons are measured as a difference from here.
    const int iconsBefore = IconRequests(5);

    // The newer list's icons are new pictures at the same addresses.
    std::vector<App> apps;
    for (int i = 0; i < c.count; ++i) {
      // Each offered icon now answers with picture 3, while the cached icon 0 holds picture 0, so
      // the bytes on disk tell a new download from a kept file.
      server.Serve("/icon" + std::to_string(i) + ".png", Answer::Ok(IconBytes(3)));
      apps.push_back({"new." + std::to_string(i), server.Url("/icon" + std::to_string(i) + ".png")});
    }
    const std::string offered = Descriptor(c.version, apps);
    server.Serve("/promo.json", Answer::Ok(offered));
    LaunchAndSettle();

    EXPECT_EQ(ReadFile(Path("Velmora_SelfCrossPromo.json")), c.accepted ? offered : cached);
    EXPECT_EQ(Panel()._currentDesc->Version, c.accepted ? c.version : 3);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // With version 4 listing 3 apps, icons 0 to 2 exist and the leftover 3 and 4 are deleted; a
      // refused list leaves all five.
      EXPECT_EQ(Exists("SelfCrossPromo_" + std::to_string(i) + ".png"), !c.accepted || i < c.count);
    }
    if (c.accepted) {
      // Every remaining icon fetched again, also those on the device; the display anew.
      EXPECT_EQ(IconRequests(5), iconsBefore + c.count);
      EXPECT_EQ(ReadFile(Path("SelfCrossPromo_0.png")), IconBytes(3));
      EXPECT_EQ(Panel().id.rfind("new.", 0), 0u);
      EXPECT_EQ(Press().size(), 1u);  // one press, one page: the new app's
    } else {
      EXPECT_EQ(IconRequests(5), iconsBefore);
      EXPECT_EQ(Panel().id.rfind("app.", 0), 0u);
    }
  }
}

TEST_F(CrossPromoHandlerTest, TheRunningAppIsNeverShownYetItsButtonWorksAndTheImageStaysHidden) {
  // Equal to the running app's own id, which is what hides the image; the button is wired all the
  // same.
  const std::string own = "com.velmora.gearyard";
  server.Serve("/own.png", Answer::Ok(IconBytes(0)));
  server.Serve("/promo.json", Answer::Ok(Descriptor(1, {{own, server.Url("/own.png")}})));
  self.url = server.Url("/promo.json");
  LaunchAndSettle();
  EXPECT_FALSE(Icon().object().activeSelf());
  EXPECT_EQ(Press(), std::vector<std::string>{kStore + own});

  // The next run shows the cache (hidden again), then an update lists another app: the
  // image stays hidden for the rest of the scene, and the press opens the new page only.
  server.Serve("/other.png", Answer::Ok(IconBytes(1)));
  // The id goes into the store link as it is, so its &referrer part reaches the address unescaped.
  server.Serve("/promo.json", Answer::Ok(Descriptor(2, {{"com.velmora.other&referrer=menu", server.Url("/other.png")}})));
  LaunchAndSettle();
  EXPECT_EQ(Panel().id, "com.velmora.other&referrer=menu");
  EXPECT_FALSE(Icon().object().activeSelf());
  EXPECT_EQ(Press(), std::vector<std::string>{std::string(kStore) + "com.velmora.other&referrer=menu"});
}

TEST_F(CrossPromoHandlerTest, FailedDescriptorRequestsLeaveTheCacheAndTheDisplayAsTheyWere) {
  struct Case {
    const char* name;
    Answer answer;
    const char* line;  // the first error line, or its start
    std::size_t responseLimit = 0;  // the requests' limit for the run, when not the default
  };
  std::vector<Case> cases;
  cases.push_back({"not found", Answer::Status(404, "Not Found"), "SelfCrossPromo: WWW error: 404 Not Found"});
  cases.push_back({"server error", Answer::Status(503, "Service Unavailable"), "SelfCrossPromo: WWW error: 503 Service Unavailable"});
  cases.push_back({"reset", Answer::Reset(), "SelfCrossPromo: WWW error: "});

  // 40000 spaces and 2 characters pass the 32768 limit, and chunked sending gives no length up
  // front, so the limit has to act while the body arrives.
  cases.push_back({"oversized", Answer::Ok(std::string(40000, ' ') + "{}").Chunked(),
                   "SelfCrossPromo: WWW error: response larger than 32768 bytes", 32768});
  // Far below the requests' 8 MiB, but more than a frame's parse.
  cases.push_back({"past the descriptors' own limit", Answer::Ok(Descriptor(9, {}) + std::string(1 << 20, ' ')),
                   "SelfCrossPromo: WWW error: response larger than 1048576 bytes"});
  cases.push_back({"redirect to a file", Answer::Redirect("file://" + Path("Velmora_SelfCrossPromo.json")),
                   "SelfCrossPromo: WWW error: "});
  cases.push_back({"not JSON", Answer::Ok("<html>502 Bad Gateway</html>"), "SelfCrossPromo: Json parse error"});
  // Valid JSON with a higher version, yet a list of the wrong type fails the whole parse, so
  // version 9 is never compared.
  cases.push_back({"list not an array", Answer::Ok(R"({"Version":9,"AppsList-Android":"x"})"),
                   "SelfCrossPromo: Json parse error"});
  self.url = server.Url("/promo.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    ClearData();
    const std::string cached = ServeApps(1, 2);
    LaunchAndSettle();
    const std::string shownId = Panel().id;
    server.Serve("/promo.json", c.answer);
    onLaunch = [&c](Engine& e) {
      if (c.responseLimit) e.web().maxResponseBytes = c.responseLimit;
    };
    LaunchAndSettle();
    // Cleared here, or the next row's launch that fills the cache would run under this row's
    // limit.
    onLaunch = nullptr;
    const std::vector<std::string> errors = Errors(engine->log());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0];
    // A body that arrives but does not parse is reported twice, by the parser and by the
    // component; a failed request only once.
    if (std::string(c.line) == "SelfCrossPromo: Json parse error") {
      EXPECT_EQ(errors, (std::vector<std::string>{"SelfCrossPromo: Json parse error",
                                                  "SelfCrossPromo: Error parsing downloaded descriptor file"}));
    } else {
      EXPECT_EQ(errors.size(), 1u);
    }
    EXPECT_EQ(ReadFile(Path("Velmora_SelfCrossPromo.json")), cached);
    EXPECT_TRUE(Exists("SelfCrossPromo_1.png"));
    EXPECT_EQ(Panel().id, shownId);
    EXPECT_TRUE(Icon().sprite);
    EXPECT_EQ(Press().size(), 1u);
    // A failed check is not repeated in this run.
    const int asked = server.Requests("/promo.json");
    Reload();
    Settle();
    EXPECT_EQ(server.Requests("/promo.json"), asked);
  }
}

TEST_F(CrossPromoHandlerTest, ASlowAnswerIsWaitedForFrameByFrame) {
  ServeApps(1, 1);
  server.Serve("/promo.json", Answer::Ok(Descriptor(1, {{"app.0", server.Url("/icon0.png")}})).Slow(300));
  self.url = server.Url("/promo.json");
  Launch();
  long long frames = 0;
  // The cap ends the loop after at least 4 seconds (2000 frames of 2 ms sleep) if the file never
  // comes, so the test fails instead of hanging.
  while (!Exists("Velmora_SelfCrossPromo.json") && frames < 2000) {
    engine->Frame(kFrame);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Blocking on the request would hold one frame for the 300 ms and leave the count near 1.
  EXPECT_GT(frames, 20);  // the frames went on while the answer was on its way
  Settle();
  EXPECT_TRUE(Icon().sprite);
}

TEST_F(CrossPromoHandlerTest, IconsThatFailLeaveTheirWidgetEmptyWhileTheDisplayGoesOn) {
  struct Case {
    const char* name;
    Answer answer;
    std::vector<std::string> errors;
  };
  // A 404 is reported by the request, the download and the display. The undecodable body downloads
  // without complaint, so only the display reports it.
  const std::vector<Case> cases = {
      {"icon not found", Answer::Status(404, "Not Found"),
       {"SelfCrossPromo: WWW error: 404 Not Found", "SelfCrossPromo: Failded to load image",
        "SelfCrossPromo: icon 0 not shown: no icon file SelfCrossPromo_0.png"}},
      {"icon does not decode", Answer::Ok("<html>an error page</html>"),
       {"SelfCrossPromo: icon 0 not shown: SelfCrossPromo_0.png does not decode: not an image"}},
  };
  self.url = server.Url("/promo.json");
  // Gives the widget a picture of its own, so the test can tell an untouched icon from a cleared
  // one.
  blankIcon = Sprite::Solid(4, 4, Color::Hex(0x1B2233), "well");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    ClearData();
    server.Serve("/bad.png", c.answer);
    server.Serve("/promo.json", Answer::Ok(Descriptor(1, {{"app.bad", server.Url("/bad.png")}})));
    LaunchAndSettle();
    EXPECT_EQ(Errors(engine->log()), c.errors);
    EXPECT_EQ(Icon().sprite, blankIcon);  // as the scene made it, no garbage
    EXPECT_TRUE(Icon().object().activeSelf());
    EXPECT_EQ(Press(), std::vector<std::string>{std::string(kStore) + "app.bad"});
    // The cached list with a broken icon still looks for a newer descriptor next run.
    ServeApps(2, 1);
    LaunchAndSettle();
    EXPECT_EQ(Panel()._currentDesc->Version, 2);
    ASSERT_TRUE(Icon().sprite);
    EXPECT_EQ(Icon().sprite->width, 128);
  }
}

// A cache file that exists but does not parse is not treated as a missing one: nothing is fetched
// in this run, though the server offers version 5.
TEST_F(CrossPromoHandlerTest, AnUnreadableCacheShowsNothingAndStartsNoCheck) {
  ServeApps(5, 1);
  self.url = server.Url("/promo.json");
  www.Write("unused", "");
  std::ofstream(Path("Velmora_SelfCrossPromo.json")) << "{\"Version\": 1, \"AppsList-Android\": [";
  LaunchAndSettle();
  EXPECT_EQ(Errors(engine->log()),
            (std::vector<std::string>{"SelfCrossPromo: Json parse error", "SelfCrossPromo: desciptor is NULL"}));
  EXPECT_EQ(server.TotalRequests(), 0);
  EXPECT_FALSE(Icon().sprite);
  EXPECT_TRUE(Play().onClick.empty());
  EXPECT_FALSE(Panel()._updatesChecked());
}

TEST_F(CrossPromoHandlerTest, ACacheTooLargeToBeADownloadIsNotRead) {
  ServeApps(5, 1);
  self.url = server.Url("/promo.json");
  // Trailing spaces leave the JSON valid, so the size alone, over 2097152 bytes against a limit of
  // 1048576, makes this cache unreadable.
  std::ofstream(Path("Velmora_SelfCrossPromo.json")) << Descriptor(1, {}) << std::string(2 << 20, ' ');
  LaunchAndSettle();
  EXPECT_EQ(Errors(engine->log()),
            (std::vector<std::string>{"SelfCrossPromo: Json parse error", "SelfCrossPromo: desciptor is NULL"}));
  ASSERT_FALSE(LinesWith("SelfCrossPromo: ").empty());
  EXPECT_NE(LinesWith("SelfCrossPromo: ").front().find("is larger than 1048576 bytes"), std::string::npos);
  EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(CrossPromoHandlerTest, AListWithoutAppsShowsNothingButStillLooksForUpdates) {
  // Apps in the iOS list are not counted, so this reads as version 1 with 0 apps: valid, cached
  // and empty.
  server.Serve("/promo.json", Answer::Ok(R"({"Version":1,"AppsList-iOS":[{"Id":"ios.only"}]})"));
  self.url = server.Url("/promo.json");
  LaunchAndSettle();
  EXPECT_TRUE(Exists("Velmora_SelfCrossPromo.json"));
  EXPECT_EQ(Errors(engine->log()), std::vector<std::string>{"SelfCrossPromo: the descriptor lists no apps: nothing to show"});
  EXPECT_TRUE(Play().onClick.empty());
  ServeApps(2, 1);
  LaunchAndSettle();  // shows nothing from the cache, then the check finds version 2
  EXPECT_EQ(Panel()._currentDesc->Version, 2);
  EXPECT_EQ(Press(), std::vector<std::string>{std::string(kStore) + "app.0"});
}

TEST_F(CrossPromoHandlerTest, ARemoteDescriptorCannotNameLocalFilesOrPathsOfItsOwn) {
  // The file really exists, so the missing icon below can only come from the address being
  // refused.
  const std::string secret = www.Write("secret.txt", "not for the cache");
  server.Serve("/promo.json",
               Answer::Ok(Descriptor(1, {{"../../escape", "file://" + secret}, {"app.1", "asset://promo/app1.png"}})));
  self.url = server.Url("/promo.json");
  LaunchAndSettle();
  // ResolvePromoUrl accepts both schemes, but a descriptor that came over http may only name http
  // or https icons.
  EXPECT_EQ(CountLogged("SelfCrossPromo: WWW error: 'file://" + secret + "' is not an http or https address"), 1);
  EXPECT_EQ(CountLogged("SelfCrossPromo: WWW error: 'asset://promo/app1.png' is not an http or https address"), 1);
  EXPECT_FALSE(Exists("SelfCrossPromo_0.png"));
  EXPECT_FALSE(Exists("SelfCrossPromo_1.png"));
  // Only the component's own names in the data directory, whatever the ids say.
  for (const auto& entry : fs::directory_iterator(data.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "Velmora_SelfCrossPromo.json" || name.rfind("prefs.sqlite", 0) == 0 || name == "gearyard.log")
        << name;
  }
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "escape"));
}

TEST_F(CrossPromoHandlerTest, TheThreeComponentsKeepSeparateCachesOfTheSameAddress) {
  const std::string text = ServeApps(2, 2);
  withFullscreen = withNative = true;
  self.url = fullscreen.url = native.url = server.Url("/promo.json");
  LaunchAndSettle();
  // One request per component: the caches are not shared, so the icons are fetched 3 * 2 = 6 times
  // as well.
  EXPECT_EQ(server.Requests("/promo.json"), 3);
  EXPECT_EQ(IconRequests(2), 6);
  for (const char* cache : {"Velmora_SelfCrossPromo.json", "FullscreenCrossPromo.json", "Velmora_NativeAds.json"}) {
    EXPECT_EQ(ReadFile(Path(cache)), text) << cache;
  }
  for (const char* icon : {"SelfCrossPromo_1.png", "FullscreenCrossPromotion1.png", "NativeAds_1.png"}) {
    EXPECT_TRUE(Exists(icon)) << icon;
  }
  for (const char* owner : {"Self", "Fullscreen", "Native"}) EXPECT_TRUE(Icon(owner).sprite) << owner;

  // The next run: one check each, and only the native ads' lines carry their prefix.
  server.Serve("/promo.json", Answer::Ok("not json"));
  LaunchAndSettle();
  EXPECT_EQ(server.Requests("/promo.json"), 6);
  // The fullscreen component logs under SelfCrossPromo as well, which makes two of the three
  // lines.
  EXPECT_EQ(CountLogged("SelfCrossPromo: Json parse error"), 2);
  EXPECT_EQ(CountLogged("NativeAds: Json parse error"), 1);
  EXPECT_EQ(CountLogged("NativeAds: Error parsing downloaded descriptor file"), 1);
  Reload();
  Settle();
  EXPECT_EQ(server.Requests("/promo.json"), 6);
}

TEST_F(CrossPromoHandlerTest, NativeAdsWriteEveryLineUnderTheirOwnPrefix) {
  withSelf = false;
  withNative = true;
  ServeApps(1, 1);
  native = {server.Url("/promo.json"), true};
  LaunchAndSettle();
  ServeApps(1, 1);
  LaunchAndSettle();
  // The second run's lines only: the first run would have logged "First time file load" instead of
  // the last one.
  EXPECT_EQ(LinesWith("NativeAds: "),
            (std::vector<std::string>{"NativeAds: data path: " + Path("Velmora_NativeAds.json"),
                                      "NativeAds: Descriptor downloaded", "NativeAds: Downloaded version is not new."}));
  EXPECT_TRUE(LinesWith("SelfCrossPromo: ").empty());
}

TEST_F(CrossPromoHandlerTest, AStoppedDownloadLeavesThePreviousCacheIntact) {
  const std::string cached = ServeApps(1, 1);
  self.url = server.Url("/promo.json");
  LaunchAndSettle();
  server.Serve("/promo.json", Answer::Ok(Descriptor(2, {{"app.new", server.Url("/icon0.png")}})).Slow(400));
  Launch();
  // A few frames let the request start, and the 400 ms delay keeps it unanswered; the assertion
  // below makes sure there is a download to stop.
  for (int i = 0; i < 5; ++i) engine->Frame(kFrame);
  ASSERT_EQ(engine->web().inFlight(), 1u);
  engine.reset();  // the app ends with the answer on its way
  EXPECT_EQ(ReadFile(Path("Velmora_SelfCrossPromo.json")), cached);
  EXPECT_FALSE(Exists("Velmora_SelfCrossPromo.json.part"));
}

TEST_F(CrossPromoHandlerTest, ThousandsOfAppsAreCheckedOverSeveralFrames) {
  constexpr int kApps = 3000;
  std::vector<App> apps;
  for (int i = 0; i < kApps; ++i) {
    // Names under .invalid never resolve, so a fetch would log an error; the icon files written
    // here must be found instead.
    apps.push_back({"app." + std::to_string(i), "https://example.invalid/" + std::to_string(i) + ".png"});
    std::ofstream(Path("SelfCrossPromo_" + std::to_string(i) + ".png"), std::ios::binary) << IconBytes(i % 4);
  }
  std::string text = Descriptor(7, apps);
  // Inserted before the closing brace. The whole text has to stay under the 1048576-byte limit, or
  // the cache would not be read at all.
  text.insert(text.size() - 1, ",\"Notes\":\"" + std::string(600000, 'x') + "\"");  // a huge string too
  std::ofstream(Path("Velmora_SelfCrossPromo.json"), std::ios::binary) << text;
  server.Serve("/promo.json", Answer::Ok(text));
  self.url = server.Url("/promo.json");
  Launch();
  // An empty store link shows that the check of the icon files is still running; later frames
  // finish it before an app is shown.
  EXPECT_TRUE(Panel().storeLink().empty());  // the scene-start frame did not check them all
  Settle();
  EXPECT_EQ(Panel()._currentDesc->AppsCount, kApps);
  EXPECT_FALSE(Panel().storeLink().empty());
  EXPECT_TRUE(Icon().sprite);
  EXPECT_EQ(server.Requests("/promo.json"), 1);
  EXPECT_TRUE(Errors(engine->log()).empty());
}

}  // namespace
}  // namespace gy::test
