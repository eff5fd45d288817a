/*
 * Checks the typed preference keys and the game rules built on them: first-run values, payment and
 * unlocking, the choice of level, job numbering, spending, flags and vehicle ownership. The tests
 * that need saved state create their own PreferenceStore, write the state before through the keys,
 * call one rule and read the keys back. Nothing is shared between tests, so they can run in any
 * order. The tables lean towards the edges, such as damaged saves, full balances and numbers just
 * outside a range, since a saved value can be any integer.
 */
#include "core/pref_keys.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/scene_names.h"

namespace gy {
namespace {

TEST(PrefKeysTest, AbsentKeysReadTheirAbsentValue) {
  PreferenceStore prefs;
  EXPECT_EQ(keys::coins.Read(prefs), 0);
  EXPECT_EQ(keys::WeaponNo.Read(prefs), 0);  // vehicle 0 goes into the mission
  EXPECT_EQ(keys::IsFreeCash.Read(prefs), "");
  // This key's absent value is handed in by the caller, unlike the keys around it, whose absent
  // value needs no argument.
  EXPECT_EQ(keys::Time.Read(prefs, "2026-12-22 23:00:00"), "2026-12-22 23:00:00");
  EXPECT_EQ(keys::TimeRewardTime.Read(prefs), 0.0f);
  // Keys are case-sensitive: "JObNo" is not "JobNo".
  prefs.SetInt("JobNo", 14);
  EXPECT_EQ(keys::JObNo.Read(prefs), 0);
  keys::JObNo.Write(prefs, 10);
  EXPECT_EQ(prefs.GetInt("JObNo"), 10);
}

TEST(PrefKeysTest, FirstRunSetsCoinsAndLevelOnce) {
  PreferenceStore prefs;
  EXPECT_TRUE(ApplyFirstRun(prefs));
  EXPECT_EQ(keys::coins.Read(prefs), 3000);
  EXPECT_EQ(keys::UnlockLevel.Read(prefs), 1);
  EXPECT_EQ(keys::Onetime.Read(prefs), 1);
  EXPECT_FALSE(prefs.HasKey("LevelNo"));  // every other key stays absent

  // 120 stands for a balance already spent down; a first run applied twice would lift it back to
  // 3000.
  keys::coins.Write(prefs, 120);
  EXPECT_FALSE(ApplyFirstRun(prefs));
  EXPECT_EQ(keys::coins.Read(prefs), 120);

  PreferenceStore edited;  // any non-zero value counts as done
  keys::Onetime.Write(edited, 7);
  EXPECT_FALSE(ApplyFirstRun(edited));
  // Still the absent value 0: a refused first run writes no coins either.
  EXPECT_EQ(keys::coins.Read(edited), 0);
}

TEST(PrefKeysTest, CompletionUnlocksOnlyTheHighestLevelAndAlwaysPays) {
  struct Case {
    int level, unlock, coins;
    int unlockAfter, coinsAfter;
  };
  // The payment is 250 and stops at the largest 32-bit value: from 100 below it the sum would pass
  // it by 150, so the balance stays at the maximum. In the last row level 21 is not the highest
  // unlocked one, so the unlock value stays at its maximum instead of overflowing while the coins
  // are still paid.
  const Case cases[] = {
      {3, 6, 1000, 6, 1250},    // a replay pays but unlocks nothing
      {6, 6, 1250, 7, 1500},    // the highest unlocked level opens the next one
      {21, 21, 0, 22, 250},     // the last level still counts up
      {1, 1, std::numeric_limits<std::int32_t>::max() - 100, 2, std::numeric_limits<std::int32_t>::max()},
      {1, 1, 2147483600, 2, std::numeric_limits<std::int32_t>::max()},  // never wraps negative
      {21, std::numeric_limits<std::int32_t>::max(), 0, std::numeric_limits<std::int32_t>::max(), 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " unlock " << c.unlock);
    PreferenceStore prefs;
    keys::LevelNo.Write(prefs, 77);  // the level played is the one handed in, not the key
    keys::UnlockLevel.Write(prefs, c.unlock);
    keys::coins.Write(prefs, c.coins);
    // The return value reports a newly unlocked level, not the payment, so a replay returns false
    // although it pays.
    EXPECT_EQ(ApplyCompletion(prefs, c.level), c.unlockAfter != c.unlock);
    EXPECT_EQ(keys::UnlockLevel.Read(prefs), c.unlockAfter);
    EXPECT_EQ(keys::coins.Read(prefs), c.coinsAfter);
    EXPECT_EQ(keys::LevelNo.Read(prefs), 77);
  }
}

TEST(PrefKeysTest, ADamagedLevelNumberPlaysTheNearestLevelAndNextNeverPassesTheLast) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  constexpr int kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    int saved, played, next;
  };
  // Saved numbers are brought into 1 to 21 before use: -7 plays level 1 and goes on to 2, while 99
  // plays 21 and stays there.
  const Case cases[] = {
      {12, 12, 13}, {20, 20, 21}, {21, 21, 21}, {22, 21, 21}, {99, 21, 21},
      {kMax, 21, 21},   {0, 1, 2},    {-7, 1, 2},   {kMin, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"LevelNo\" " << c.saved);
    PreferenceStore prefs;
    keys::LevelNo.Write(prefs, c.saved);
    EXPECT_EQ(PlayedLevel(prefs), c.played);
    EXPECT_EQ(LevelAfter(c.played), c.next);
    // The next level follows from the level handed in, not from the saved number, so advancing
    // also repairs the key: a saved 99 becomes 21.
    EXPECT_EQ(AdvanceToNextLevel(prefs, c.played), c.next);
    EXPECT_EQ(keys::LevelNo.Read(prefs), c.next);
  }
  EXPECT_EQ(LevelAfter(kMax), 21) << "no overflow whatever is handed in";
  // Level 13 is outdoors, so the step after level 12 also changes the scene.
  EXPECT_EQ(SceneForLevel(LevelAfter(12)), kOutdoorScene);
}

TEST(PrefKeysTest, LevelsMapToTheirSceneAndTable) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    const bool outdoor = level == 2 || level == 13;
    EXPECT_EQ(IsOutdoorLevel(level), outdoor) << level;
    EXPECT_EQ(SceneForLevel(level), outdoor ? kOutdoorScene : kGarageScene) << level;
    EXPECT_EQ(IsLastLevel(level), level == 21) << level;
  }
  // Levels count from 1 and list entries from 0, so level 3 reads entry 2. The name given here
  // begins the error text, which reports the entry, 3, and not the level, 4.
  List<int> timeLimits = List<int>{60, 500, 90}.Named("timeLimits");
  EXPECT_EQ(PerLevel(timeLimits, 1), 60);
  EXPECT_EQ(PerLevel(timeLimits, 3), 90);
  try {
    PerLevel(timeLimits, 4);
    FAIL() << "level 4 of a 3-entry table must raise";
  } catch (const IndexOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "timeLimits[3] out of range (3 entries)");
  }
  EXPECT_THROW(PerLevel(timeLimits, 0), IndexOutOfRangeError);
}

// The first car has jobs 0 to 23 and the second starts at 24. A level without a crane job gives
// nullopt, whether it is a garage level such as 5 or an outdoor one such as 2.
TEST(PrefKeysTest, JobNumbering) {
  EXPECT_EQ(CarOfJob(0), 0);
  EXPECT_EQ(CarOfJob(23), 0);
  EXPECT_EQ(CarOfJob(24), 1);
  EXPECT_EQ(CraneJobOfLevel(4), 7);
  EXPECT_EQ(CraneJobOfLevel(7), 15);
  EXPECT_EQ(CraneJobOfLevel(14), 29);
  EXPECT_EQ(CraneJobOfLevel(18), 41);
  EXPECT_EQ(CraneJobOfLevel(5), std::nullopt);
  EXPECT_EQ(CraneJobOfLevel(2), std::nullopt);
}

// A price is taken whole or not at all: 499 against 500 returns false and keeps all 499 coins.
TEST(PrefKeysTest, SpendingNeverGoesBelowZero) {
  struct Case {
    int balance, price;
    bool paid;
    int after;
  };
  const Case cases[] = {
      {3000, 500, true, 2500},
      {500, 500, true, 0},   // exactly enough
      {499, 500, false, 499},
      {0, 0, true, 0},
      {100, -50, false, 100},  // a negative price would be income
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " - " << c.price);
    PreferenceStore prefs;
    keys::coins.Write(prefs, c.balance);
    EXPECT_EQ(SpendCoins(prefs, c.price), c.paid);
    EXPECT_EQ(keys::coins.Read(prefs), c.after);
  }
}

// OneTimeDone accepts any non-zero value and FlagIsOne only 1, so the two agree on 0 and 1 and
// part on 2 and -1. Swapping them would change how an odd saved value is read.
TEST(PrefKeysTest, FlagTestsDifferForOneTimeAndSoundKeys) {
  struct Case {
    int value;
    bool done, one;
  };
  const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {-1, true, false}};
  for (const Case& c : cases) {
    PreferenceStore prefs;
    keys::onetimegameplay.Write(prefs, c.value);
    keys::GameSound.Write(prefs, c.value);
    EXPECT_EQ(OneTimeDone(prefs, keys::onetimegameplay), c.done) << c.value;
    EXPECT_EQ(FlagIsOne(prefs, keys::GameSound), c.one) << c.value;  // "GameSound" 2 is sound on
  }
  PreferenceStore fresh;  // absent counts as not set in both tests
  EXPECT_FALSE(OneTimeDone(fresh, keys::Privacypolicycheck));
  EXPECT_FALSE(FlagIsOne(fresh, keys::FreeCash));
}

// Vehicle 0 is owned without any key. From vehicle 1 the key's number is one higher than the
// vehicle's, so GunObj3 belongs to vehicle 2 and GunObj4 to vehicle 3. Numbers outside the range,
// such as 4 and -1, read as not owned.
TEST(PrefKeysTest, VehicleOwnership) {
  PreferenceStore prefs;
  EXPECT_TRUE(OwnsVehicle(prefs, 0));
  EXPECT_FALSE(OwnsVehicle(prefs, 1));
  keys::GunObj3.Write(prefs, 1);
  keys::GunObj4.Write(prefs, 2);
  EXPECT_FALSE(OwnsVehicle(prefs, 1));
  EXPECT_TRUE(OwnsVehicle(prefs, 2));
  EXPECT_FALSE(OwnsVehicle(prefs, 3));  // only exactly 1 is bought
  EXPECT_FALSE(OwnsVehicle(prefs, 4));
  EXPECT_FALSE(OwnsVehicle(prefs, -1));
  // Asserted because the next line dereferences the pointer.
  ASSERT_NE(VehicleOwnershipKey(1), nullptr);
  EXPECT_STREQ(VehicleOwnershipKey(1)->name, "GunObj2");
  EXPECT_EQ(VehicleOwnershipKey(0), nullptr);
}

}  // namespace
}  // namespace gy
