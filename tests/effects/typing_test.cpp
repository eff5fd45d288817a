/*
 * Checks two effects that reveal a text over time: Typing, whose sequences type a message in, take
 * it out or clear it, and TypeWriterEffects, which adds the letters of a listed objective with key
 * sounds. Each test builds a fresh scene, starts an effect and advances the engine by small fixed
 * frames, because after the first step nothing changes without them. CountRunning tells whether a
 * Typing sequence is still alive. IsWrighting reads the other way round from its name: it is true
 * while the writer is idle and false while it types.
 */
#include "effects/typing.h"

#include <gtest/gtest.h>

#include "effects/type_writer_effects.h"
#include "platform/engine_fixture.h"
#include "platform/core/scene_object.h"

namespace gy {
namespace {

// Frames of exactly 0.01 s, the typing pace, so every frame is one step.
constexpr float kStep = 0.01f;

// The text is a child of the box because clearText hides the box, not the line. Typing is given no
// text: it has to find the one on its own object.
struct TypingScene {
  Engine engine;
  SceneObject* box = nullptr;
  Typing* typing = nullptr;
  Text* text = nullptr;
  TypingScene() {
    test::LoadTestScene(engine, [&](Scene& s) {
      box = &s.CreateObject("HelpBox");
      SceneObject& line = s.CreateObject("HelpText", box);
      text = &line.AddComponent<Text>();
      typing = &line.AddComponent<Typing>();
    });
    engine.Frame(kStep);
  }
  // The text after every frame until `seconds` have passed.
  std::vector<std::string> Record(double seconds) {
    std::vector<std::string> seen;
    // Adding 0.5 rounds to the nearest whole frame, so a small error in the division can't lose
    // one: 0.19 s gives 19 frames.
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kStep);
      seen.push_back(text->text);
    }
    return seen;
  }
};

TEST(TypingTest, FindsItsTextAndHasTheDefaults) {
  TypingScene s;
  EXPECT_EQ(s.typing->textComp.get(), s.text);
  EXPECT_EQ(s.typing->message, "Hello World");
  EXPECT_FLOAT_EQ(s.typing->startdelay, 2);
  EXPECT_FLOAT_EQ(s.typing->typingDelay, 0.01f);
}

// After the start delay the line grows one character per step: n characters, n + 1 steps.
TEST(TypingTest, TypeInShowsEveryBeginningOfTheMessage) {
  struct Case {
    std::string message;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"Drive your truck to the garage shop", {}},
      {"", {""}},
      {"Öl!", {"", "Ö", "Öl", "Öl!"}},  // a step never shows half of a character
  };
  for (const Case& c : cases) {
    TypingScene s;
    s.text->text = "old line";
    s.typing->Typer(c.message, 0.2f);
    // The delay is game time: the old line stays until it has passed.
    const std::vector<std::string> before = s.Record(0.19);
    EXPECT_EQ(before.back(), "old line") << c.message;
    std::vector<std::string> steps;
    for (const std::string& t : s.Record(0.6)) {
      // Keeps one entry for each change. Frames still showing the old line are skipped until the
      // first step, and later repeats of the same text are dropped.
      if (steps.empty() ? t != "old line" : t != steps.back()) steps.push_back(t);
    }
    std::vector<std::string> expected = c.steps;
    if (expected.empty()) {
      // An empty list in the table stands for every beginning of the message, from no characters
      // to all of them. substr counts bytes, so this suits plain ASCII only. In UTF-8 Ö takes two
      // bytes, which is why that case lists its steps by hand.
      for (std::size_t i = 0; i <= c.message.size(); ++i) expected.push_back(c.message.substr(0, i));
    }
    EXPECT_EQ(steps, expected) << c.message;
    EXPECT_EQ(s.engine.sequences().CountRunning(*s.typing), 0) << c.message;
  }
}

TEST(TypingTest, TypeInStepCountIsLengthPlusOne) {
  TypingScene s;
  // A slower pace makes the steps countable by time: 35 characters are shown in 36 steps,
  // the last one 0.25 + 35 × 0.125 s after the call, and the run ends one pause later.
  constexpr float kFrame = 1.0f / 64;
  s.typing->typingDelay = 0.125f;
  s.typing->Typer("Drive your truck to the garage shop", 0.25f);
  // n characters appear at 0.25 + n × 0.125 s. This stops at 4.56 s, between 34 characters at 4.5
  // and 35 at 4.625. The next stops, near 4.69 and 4.81, lie on either side of the end at 4.75.
  s.engine.RunFor(0.25 + 34 * 0.125 + 0.06, kFrame);
  EXPECT_EQ(s.text->text, "Drive your truck to the garage sho");
  s.engine.RunFor(0.125, kFrame);
  EXPECT_EQ(s.text->text, "Drive your truck to the garage shop");
  EXPECT_EQ(s.engine.sequences().CountRunning(*s.typing), 1);  // the 36th pause
  s.engine.RunFor(0.125, kFrame);
  EXPECT_EQ(s.engine.sequences().CountRunning(*s.typing), 0);
}

TEST(TypingTest, TypeOffTakesTheMessageOutWithoutADelay) {
  TypingScene s;
  s.typing->message = "Park";
  s.typing->StartSequence("TypeOff");
  // No frame has run yet: starting the sequence carries out its first part at once, and each frame
  // after that takes one character off the end.
  EXPECT_EQ(s.text->text, "Park");
  std::vector<std::string> seen = s.Record(0.05);
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4), (std::vector<std::string>{"Par", "Pa", "P", ""}));
}

TEST(TypingTest, ClearTextHidesTheBoxAfterFourSecondsAndEndsEveryRun) {
  TypingScene s;
  s.text->text = "Well done";
  s.typing->StartSequence("clearText");
  s.engine.RunFor(1, kStep);
  s.typing->StartSequence("clearText");  // a second run: ended by the first
  // The runs began at 0 and 1 s, so they are due at 4 and 5 s. The box is still there at 3.95 s
  // and gone at 4.05 s, which only the first run can have done. Without being ended by it, the
  // second would still be counted as running.
  s.engine.RunFor(2.95, kStep);
  EXPECT_TRUE(s.box->activeSelf());
  s.engine.RunFor(0.1, kStep);
  EXPECT_FALSE(s.box->activeSelf());
  EXPECT_EQ(s.text->text, "");
  EXPECT_EQ(s.engine.sequences().CountRunning(*s.typing), 0);
}

// --- typewriter ------------------------------------------------------------------------------

struct WriterScene {
  Engine engine;
  SceneObject* panel = nullptr;
  TypeWriterEffects* writer = nullptr;
  Text* text = nullptr;
  AudioSource* keys = nullptr;
  WriterScene() {
    test::LoadTestScene(engine, [&](Scene& s) {
      panel = &s.CreateObject("Panel");
      SceneObject& o = s.CreateObject("Objective", panel);
      text = &o.AddComponent<Text>();
      keys = &o.AddComponent<AudioSource>();
      writer = &o.AddComponent<TypeWriterEffects>();
      writer->LevelObjectiveText = text;
      writer->efxSource = keys;
      writer->typeSound1 = "key";
      writer->typeSound2 = "key2";
      // Entry 1 is empty on purpose, to test an objective without letters. The typing tests use
      // entries 0 and 2, which begin with different letters, so a new run shows from its first
      // one.
      writer->LevelsDescription = List<std::string>({"Fit wheels", "", "Lift the engine"});
    });
    engine.Frame(0.05f);
  }
};

TEST(TypeWriterEffectsTest, TypesALetterPerPauseAndIsIdleOnlyAfterTheLastPause) {
  WriterScene s;
  s.text->text = "stale";
  s.writer->WriteText(0);
  // The first letter is written by the call itself, and each further one follows after a 0.2 s
  // pause.
  EXPECT_EQ(s.text->text, "F");
  EXPECT_FALSE(s.writer->IsWrighting);
  s.engine.RunFor(0.2, 0.05f);
  EXPECT_EQ(s.text->text, "Fi");
  // Ten letters take 10 × 0.2 s: still busy just before, idle right after.
  s.engine.RunFor(1.75, 0.05f);
  EXPECT_EQ(s.text->text, "Fit wheels");
  EXPECT_FALSE(s.writer->IsWrighting);
  s.writer->WriteText(2);  // dropped while typing
  s.engine.RunFor(0.05, 0.05f);
  EXPECT_TRUE(s.writer->IsWrighting);
  EXPECT_EQ(s.text->text, "Fit wheels");
  s.writer->WriteText(2);
  EXPECT_EQ(s.text->text, "L");
}

TEST(TypeWriterEffectsTest, EmptyObjectiveIsIdleAtOnce) {
  WriterScene s;
  s.text->text = "stale";
  s.writer->WriteText(1);
  EXPECT_EQ(s.text->text, "");
  // With no letter there is no pause to wait for, so the next request would be accepted right
  // away.
  EXPECT_TRUE(s.writer->IsWrighting);
}

TEST(TypeWriterEffectsTest, KeySoundsOnlyWithBothClipsAndAtAPitchInRange) {
  struct Case {
    const char* name;
    std::string sound2;
    bool soundPlay;
    std::size_t sounds;
  };
  const Case cases[] = {{"both clips", "key2", true, 10}, {"one clip", "", true, 0}, {"sound off", "key2", false, 0}};
  for (const Case& c : cases) {
    WriterScene s;
    s.writer->typeSound2 = c.sound2;
    s.writer->SoundPlay = c.soundPlay;
    std::vector<float> pitches;
    std::vector<std::string> played;
    s.writer->WriteText(0);
    // 60 frames are 3 s, more than the 2 s of ten letters. Sounds are collected before each frame
    // because the first one starts inside WriteText. With four frames to a letter, the pitch read
    // here still belongs to the sound just taken.
    for (int i = 0; i < 60; ++i) {
      for (std::string& clip : s.keys->TakeStarted()) {
        played.push_back(clip);
        pitches.push_back(s.keys->pitch);
      }
      s.engine.Frame(0.05f);
    }
    EXPECT_EQ(played.size(), c.sounds) << c.name;
    for (float p : pitches) {
      EXPECT_GE(p, 0.95f) << c.name;
      EXPECT_LE(p, 1.05f) << c.name;
    }
    if (c.sounds > 0) {
      // Both clips are drawn, and the pitch really varies.
      EXPECT_NE(std::count(played.begin(), played.end(), "key"), 0);
      EXPECT_NE(std::count(played.begin(), played.end(), "key2"), 0);
      EXPECT_NE(*std::min_element(pitches.begin(), pitches.end()), *std::max_element(pitches.begin(), pitches.end()));
    }
  }
}

TEST(TypeWriterEffectsTest, SameSeedSameKeySounds) {
  auto run = [] {
    WriterScene s;
    // Seeded after the scene is built and before the first letter, so both runs draw their clips
    // and pitches from the same point. The pitches must match exactly, without a tolerance.
    s.engine.random().Seed(7);
    std::vector<std::pair<std::string, float>> out;
    s.writer->WriteText(0);
    for (int i = 0; i < 50; ++i) {
      for (std::string& clip : s.keys->TakeStarted()) out.emplace_back(clip, s.keys->pitch);
      s.engine.Frame(0.05f);
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST(TypeWriterEffectsTest, SkipShowsTheWholeMessageAndEndsTheRun) {
  WriterScene s;
  s.writer->WriteText(2);
  s.engine.RunFor(0.4, 0.05f);
  s.writer->Skip(s.text, "Lift the engine");
  EXPECT_EQ(s.text->text, "Lift the engine");
  EXPECT_TRUE(s.writer->IsWrighting);
  // Fifteen letters need 3 s, so in 4 s a run that survived the skip would have added its
  // remaining letters to the full text.
  s.engine.RunFor(4, 0.05f);
  EXPECT_EQ(s.text->text, "Lift the engine");  // no letters appended after the skip
}

TEST(TypeWriterEffectsTest, HidingThePanelMidRunFinishesTheTextAndFreesTheEffect) {
  WriterScene s;
  s.writer->WriteText(0);
  s.engine.RunFor(0.4, 0.05f);
  // Hiding the parent is enough to reach the writer. The text is completed and the writer made
  // idle in the same call. A run merely cut off would leave it busy, and later requests would all
  // be dropped.
  s.panel->SetActive(false);
  EXPECT_EQ(s.text->text, "Fit wheels");
  EXPECT_TRUE(s.writer->IsWrighting);
  s.panel->SetActive(true);
  s.writer->WriteText(2);
  EXPECT_EQ(s.text->text, "L");
}

TEST(TypeWriterEffectsTest, ObjectiveOutOfRangeRaises) {
  WriterScene s;
  EXPECT_THROW(s.writer->WriteText(3), IndexOutOfRangeError);
  // The list ends at index 2. The error must leave the writer idle, so the busy state may be set
  // only after the lookup has worked.
  EXPECT_TRUE(s.writer->IsWrighting);
}

}  // namespace
}  // namespace gy
