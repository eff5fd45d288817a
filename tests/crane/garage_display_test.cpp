// The garage display at scene start: CarAssemble, GarageCarParts and JobHandler together, in
// a small garage of 42 jobs.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/job_handler.h"
#include "platform/core/scene_object.h"
#include "platform/engine_fixture.h"

namespace gy {
namespace {

constexpr int kJobs = 42;

// Cars 0 and 1 start hidden and 2 and 3 shown, so each car shows one show and one hide. Every
// part on the car starts hidden in its look before fitting, every loose part and no marker
// is shown, and the bought-part groups are hidden. GarageCarParts comes before CarAssemble
// in the hierarchy, so it starts first and still finds `carParts` through the instance.
struct Garage {
  Engine engine;
  SceneObject* cars[4] = {};
  std::vector<SceneObject*> carParts, looseParts, markers;
  SceneObject* car1buyParts = nullptr;
  SceneObject* car2buyParts = nullptr;
  CarAssemble* assemble = nullptr;
  GarageCarParts* garage = nullptr;
  JobHandler* jobs = nullptr;

  // `more` adds objects after the display's, built into the same scene.
  Garage(int job, int level, const std::function<void(Scene&)>& more = {}) {
    keys::JObNo.Write(engine.prefs(), job);
    keys::LevelNo.Write(engine.prefs(), level);
    test::LoadTestScene(engine, [&](Scene& s) {
      auto hidden = [&](std::string name, SceneObject* parent) -> SceneObject& {
        SceneObject& o = s.CreateObject(std::move(name), parent);
        o.SetActive(false);
        return o;
      };
      garage = &s.CreateObject("GarageCarParts").AddComponent<GarageCarParts>();
      SceneObject& car = s.CreateObject("CarAssemble");
      assemble = &car.AddComponent<CarAssemble>();
      jobs = &s.CreateObject("JobHandler").AddComponent<JobHandler>();
      for (int c = 0; c < 4; ++c) {
        cars[c] = c < 2 ? &hidden("Car" + std::to_string(c), &car) : &s.CreateObject("Car" + std::to_string(c), &car);
        assemble->Car.push_back(cars[c]);
      }
      for (int i = 0; i < kJobs; ++i) {
        SceneObject& part = hidden("CarPart" + std::to_string(i), &car);
        s.CreateObject("View", &part);
        s.CreateObject("Before", &part);
        hidden("After", &part);
        carParts.push_back(&part);
        assemble->carParts.push_back(&part);
        looseParts.push_back(&s.CreateObject("GaragePart" + std::to_string(i), &garage->object()));
        garage->GaragePart.push_back(looseParts.back());
        markers.push_back(&hidden("JobsPark" + std::to_string(i), &jobs->object()));
        jobs->JobsPark.push_back(markers.back());
      }
      car1buyParts = &hidden("car1buyParts", nullptr);
      car2buyParts = &hidden("car2buyParts", nullptr);
      garage->car1buyParts = car1buyParts;
      garage->car2buyParts = car2buyParts;
      if (more) more(s);
    });
    engine.Frame(test::kFrame);
  }

  static std::vector<int> Where(const std::vector<SceneObject*>& objects, const std::function<bool(const SceneObject&)>& test) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
      if (test(*objects[i])) out.push_back(i);
    }
    return out;
  }
  std::vector<int> ShownCars() const {
    return Where({cars[0], cars[1], cars[2], cars[3]}, [](const SceneObject& o) { return o.activeSelf(); });
  }
  // Parts on the car in their finished look; the others must be as the scene left them.
  std::vector<int> FittedParts() const {
    return Where(carParts, [](const SceneObject& p) {
      return p.activeSelf() && !p.GetChild(1).activeSelf() && p.GetChild(2).activeSelf();
    });
  }
  std::vector<int> UntouchedParts() const {
    return Where(carParts, [](const SceneObject& p) {
      return !p.activeSelf() && p.GetChild(1).activeSelf() && !p.GetChild(2).activeSelf();
    });
  }
  std::vector<int> LooseParts() const { return Where(looseParts, [](const SceneObject& o) { return o.activeSelf(); }); }
  std::vector<int> ShownMarkers() const { return Where(markers, [](const SceneObject& o) { return o.activeSelf(); }); }
};

std::vector<int> Range(int from, int to) {  // from..to − 1
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

TEST(GarageDisplayTest, TheGarageShowsTheProgressOfTheSavedJob) {
  struct Case {
    int job, level;
    std::vector<int> cars;
    bool car1bought, car2bought;
  };
  const Case cases[] = {
      {0, 1, {0, 2}, false, false},  // the first car, nothing fitted, nothing bought
      {5, 3, {0, 2}, true, false},   // the first car's shop was level 2
      {8, 2, {0, 2}, true, false},
      {23, 12, {0, 2}, true, false}, // the first car's last job
      {24, 13, {1, 3}, true, false}, // level 13 is still the first car's shop range
      {24, 14, {1, 3}, false, true}, // the second car, with parts 0 to 23 fitted; only its own bought parts
      {41, 18, {1, 3}, false, true},
      {0, INT_MIN, {0, 2}, false, false},  // a damaged save's level shows no bought parts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JObNo " << c.job << ", LevelNo " << c.level);
    Garage g(c.job, c.level);
    EXPECT_EQ(g.ShownCars(), c.cars);
    EXPECT_EQ(g.FittedParts(), Range(0, c.job));
    EXPECT_EQ(g.UntouchedParts(), Range(c.job, kJobs));
    EXPECT_EQ(g.LooseParts(), Range(c.job, kJobs));
    EXPECT_EQ(g.ShownMarkers(), std::vector<int>{c.job});
    EXPECT_EQ(g.car1buyParts->activeSelf(), c.car1bought);
    EXPECT_EQ(g.car2buyParts->activeSelf(), c.car2bought);
    EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
  }
}

TEST(GarageDisplayTest, InstancesArePublishedWhenCreatedAndTheJobIsReadAtSceneStart) {
  // The HUD's part: a component created after the display writes the level's first job in
  // its creation step, over a save that still holds an older one. The display starts after
  // every creation step, so it shows the new job.
  bool publishedWhenCreated = false;
  Garage g(0, 3, [&](Scene& s) {
    s.CreateObject("HUD").AddComponent<test::Script>().onCreate = [&](test::Script& self) {
      keys::JObNo.Write(self.engine().prefs(), 5);
      publishedWhenCreated = CarAssemble::instance && GarageCarParts::instance && JobHandler::instance;
    };
  });
  EXPECT_TRUE(publishedWhenCreated);
  EXPECT_EQ(CarAssemble::instance.get(), g.assemble);
  EXPECT_EQ(GarageCarParts::instance.get(), g.garage);
  EXPECT_EQ(JobHandler::instance.get(), g.jobs);
  EXPECT_EQ(g.ShownMarkers(), std::vector<int>{5});
  EXPECT_EQ(g.FittedParts(), Range(0, 5));
  EXPECT_EQ(g.LooseParts(), Range(5, kJobs));
}

}  // namespace
}  // namespace gy
