/*
 * Checks what a Ref does once its target is gone, and what an out-of-range List index raises. The
 * Ref tests destroy an object or the whole engine, then expect the reference to test false and its
 * use to throw MissingReferenceError. Inside a callback the engine logs that error and keeps
 * running frames. The List tests read the error text, which carries the list's name, the index and
 * the length.
 */
#include "platform/base/ref.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/base/list.h"

namespace gy {
namespace {

using test::kFrame;
using test::Recorder;
using test::Script;

// The fallback text matches no expected message, so a call that does not throw fails the
// comparison. Exceptions of other types pass through.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const MissingReferenceError& e) {
    return e.what();
  }
  return "(no MissingReferenceError)";
}

TEST(RefTest, AReferenceToADestroyedObjectOrComponentRaisesNamingIt) {
  Engine engine;
  Script& host = test::ScriptHost(engine);
  Ref<SceneObject> object = &host.object();
  Ref<Script> script = &host;
  Ref<Component> base = script;  // a converted reference sees the same target
  Ref<Recorder> unset;
  EXPECT_TRUE(object && script && base);
  EXPECT_EQ(MessageOf([&] { (void)unset->pings; }), "reference to a Recorder is not set");

  engine.Destroy(host.object());
  // Destroy only takes effect at the end of a frame, so one must run before the references go
  // dead.
  engine.Frame(kFrame);
  EXPECT_FALSE(object);
  EXPECT_FALSE(script);
  EXPECT_FALSE(base);
  // IsSet stays true for a dead target, and get() returns null where -> would throw.
  EXPECT_TRUE(script.IsSet());
  EXPECT_EQ(script.get(), nullptr);
  EXPECT_EQ(MessageOf([&] { (void)object->name(); }), "'Host' has been destroyed but is still referenced");
  EXPECT_EQ(MessageOf([&] { script->Tick(); }), "Script on 'Host' has been destroyed but is still referenced");
  // Converting a dead reference keeps what it knew.
  Ref<Component> late = script;
  EXPECT_EQ(MessageOf([&] { (void)late->enabled(); }), "Script on 'Host' has been destroyed but is still referenced");
}

TEST(RefTest, AReferenceOutlivingItsEngineIsDeadNotDangling) {
  Ref<Script> kept;
  {
    Engine engine;
    kept = &test::ScriptHost(engine);
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
  EXPECT_THROW(kept->Tick(), MissingReferenceError);
}

TEST(RefTest, AReferenceUsedInACallbackIsLoggedAndTheFrameGoesOn) {
  Engine engine;
  Script& host = test::ScriptHost(engine);
  Ref<SceneObject> gone;
  {
    Script& other = host.object().scene()->CreateObject("Magnet").AddComponent<Script>();
    gone = &other.object();
  }
  int updates = 0;
  host.onFrame = [&](Script&) {
    ++updates;
    if (!gone.IsSet()) return;
    gone->SetActive(true);
  };
  engine.Destroy(*gone.get());
  engine.RunFrames(3);
  EXPECT_EQ(updates, 3);
  // Magnet is still alive during the first frame, so only frames two and three throw: three
  // updates, two errors.
  EXPECT_EQ(test::Errors(engine.log()),
            std::vector<std::string>(2, "Script.OnFrame: 'Magnet' has been destroyed but is still referenced"));
}

TEST(ListTest, IndexingOutOfRangeRaisesNamingTheList) {
  List<int> jobs = List<int>({7, 15, 29}).Named("jobnumberLevel");
  EXPECT_EQ(jobs[2], 29);
  EXPECT_EQ(jobs.Length(), 3);
  struct Case { long long index; const char* message; };
  // 1LL << 40 does not fit in 32 bits; cut down to an int it would become 0, a valid index.
  for (const Case& c : {Case{3, "jobnumberLevel[3] out of range (3 entries)"},
                        Case{-1, "jobnumberLevel[-1] out of range (3 entries)"},
                        Case{1LL << 40, "jobnumberLevel[1099511627776] out of range (3 entries)"}}) {
    try {
      (void)jobs[c.index];
      ADD_FAILURE() << c.index << " did not raise";
    } catch (const IndexOutOfRangeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A name built at run time stays valid after its source is gone.
  List<int> levels;
  {
    std::string name = "LevelBtn";
    levels.Named(name.c_str());
  }
  EXPECT_THROW((void)levels[0], IndexOutOfRangeError);
  try {
    (void)levels[0];
  } catch (const IndexOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "LevelBtn[0] out of range (0 entries)");
  }
}

}  // namespace
}  // namespace gy
