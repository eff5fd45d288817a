// The saved keys that hold all of the game's progress and settings, and the rules about them
// that more than one screen follows.
//
// Every key is a constant of `keys` with its exact text, its type and the value a read gives
// when the key is absent:
//   int coins = keys::coins.Read(prefs);          // 0 while absent
//   keys::LevelNo.Write(prefs, level);
// Keys are case-sensitive ("JObNo" has a capital O) and no key is ever deleted or tested for
// existence: every read goes through the absent value.
//
// The shared rules (first run, level and job numbers, completion, Next, coin spending, the
// two flag tests, vehicle ownership) are the small functions below; the menu, both missions
// and the reward dispatcher call them instead of repeating the arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/io/preference_store.h"

namespace gy {

struct IntKey {
  const char* name;
  std::int32_t absent;
  std::int32_t Read(const PreferenceStore& prefs) const { return prefs.GetInt(name, absent); }
  void Write(PreferenceStore& prefs, std::int32_t value) const { prefs.SetInt(name, value); }
};

struct FloatKey {
  const char* name;
  float absent;
  float Read(const PreferenceStore& prefs) const { return prefs.GetFloat(name, absent); }
  void Write(PreferenceStore& prefs, float value) const { prefs.SetFloat(name, value); }
};

struct TextKey {
  const char* name;
  const char* absent;
  std::string Read(const PreferenceStore& prefs) const { return prefs.GetString(name, absent); }
  // For keys whose reader supplies the absent value ("Time": the current local time).
  std::string Read(const PreferenceStore& prefs, const std::string& fallback) const { return prefs.GetString(name, fallback); }
  void Write(PreferenceStore& prefs, const std::string& value) const { prefs.SetString(name, value); }
};

namespace keys {

// Progress and settings.
inline constexpr IntKey coins{"coins", 0};              // balance; never negative through spending
inline constexpr IntKey UnlockLevel{"UnlockLevel", 0};  // highest unlocked level, 1-based, only grows
inline constexpr IntKey LevelNo{"LevelNo", 0};          // level being played, 1..21
inline constexpr IntKey WeaponNo{"WeaponNo", 0};        // selected vehicle, 0-based
inline constexpr IntKey JObNo{"JObNo", 0};              // current job, 0-based across all levels
inline constexpr IntKey GunObj2{"GunObj2", 0};          // 1 = vehicle 1 bought
inline constexpr IntKey GunObj3{"GunObj3", 0};          // 1 = vehicle 2 bought
inline constexpr IntKey GunObj4{"GunObj4", 0};          // 1 = vehicle 3 bought
inline constexpr IntKey GameSound{"GameSound", 0};      // 1 = sound effects muted
inline constexpr IntKey MenuSound{"MenuSound", 0};      // 1 = music muted
inline constexpr IntKey Onetime{"Onetime", 0};          // first-run set-up done
inline constexpr IntKey Privacypolicycheck{"Privacypolicycheck", 0};
inline constexpr IntKey onetimegameplay{"onetimegameplay", 0};    // walking-controls tutorial shown
inline constexpr IntKey onetimegameplay2{"onetimegameplay2", 0};  // crane-controls tutorial shown
inline constexpr IntKey onetimegameplay1{"onetimegameplay1", 0};  // outdoor driving tutorial shown

// Monetisation and services.
inline constexpr IntKey adsstatusknown{"adsstatusknown", 0};  // 1..5: shop item the next video pays; 0 none
inline constexpr IntKey FreeCash{"FreeCash", 0};              // 1 = a free-coins video is pending
inline constexpr TextKey IsFreeCash{"IsFreeCash", ""};        // "Yes" / "No"
inline constexpr TextKey Time{"Time", ""};                    // last save of the time-reward count
inline constexpr FloatKey TimeRewardTime{"TimeRewardTime", 0.0f};
inline constexpr IntKey Cash{"Cash", 0};                      // the time reward's default target key
inline constexpr IntKey identifier{"identifier", 0};          // id of the last local notification
inline constexpr IntKey wasUserLogin{"wasUserLogin", 0};

}  // namespace keys

// --- first run --------------------------------------------------------------------------------
inline constexpr std::int32_t kFirstRunCoins = 3000;
inline constexpr std::int32_t kFirstRunUnlockLevel = 1;
// When "Onetime" is not yet set: "coins" ← 3000, "UnlockLevel" ← 1, "Onetime" ← 1, in that
// order. Returns whether it ran; a second call leaves everything as it is.
bool ApplyFirstRun(PreferenceStore& prefs);

// --- levels -----------------------------------------------------------------------------------
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 21;  // its completion panel has no Next button
inline constexpr int kLevelCount = 21;
inline constexpr std::array<int, 2> kOutdoorLevels{2, 13};

// Index into a per-level table (level templates, job counts, first jobs, time limits).
constexpr int LevelIndex(int level) { return level - 1; }
// The entry of a per-level table for a 1-based level; raises IndexOutOfRangeError naming the
// table for a level it has no entry for.
template <class T>
const T& PerLevel(const List<T>& table, int level) { return table[LevelIndex(level)]; }
template <class T>
T& PerLevel(List<T>& table, int level) { return table[LevelIndex(level)]; }

bool IsOutdoorLevel(int level);
bool IsLastLevel(int level);
// "LevelNo" as a mission indexes its per-level tables with: clamped to 1..21. Only a damaged
// save holds a value outside; the mission's set-up logs it once (LevelHandler).
int PlayedLevel(const PreferenceStore& prefs);
// "OutdoorEnv" for levels 2 and 13, "garage_scene" for every other level.
std::string_view SceneForLevel(int level);

// --- jobs ---------------------------------------------------------------------------------------
// Jobs 0..23 build the first car, 24 on the second.
inline constexpr int kSecondCarFirstJob = 24;
constexpr int CarOfJob(int job) { return job < kSecondCarFirstJob ? 0 : 1; }

struct CraneJob {
  int level;
  int job;
};
// The levels with a crane job and that job; the per-level tables must agree with these.
inline constexpr std::array<CraneJob, 4> kCraneJobs{{{4, 7}, {7, 15}, {14, 29}, {18, 41}}};
std::optional<int> CraneJobOfLevel(int level);

// --- completion and Next ---------------------------------------------------------------------
inline constexpr std::int32_t kCompletionCoins = 250;
// A completed mission of `playedLevel` (PlayedLevel, read when the mission was set up):
// "UnlockLevel" + 1 when the level ≥ "UnlockLevel", then 250 coins (paid for replays too).
// Neither passes the int range. Returns whether a level was unlocked.
bool ApplyCompletion(PreferenceStore& prefs, int playedLevel);
// The level after `playedLevel`, never past the last.
int LevelAfter(int playedLevel);
// The Next button: "LevelNo" ← LevelAfter(playedLevel). Returns the new level.
int AdvanceToNextLevel(PreferenceStore& prefs, int playedLevel);

// --- coins ---------------------------------------------------------------------------------------
inline constexpr std::int32_t kMenuCoinReward = 100;  // the menu's coin-reward button
inline constexpr std::int32_t kFreeCashCoins = 100;   // a completed free-coins rewarded video
inline constexpr std::int32_t kShopPartPrice = 500;   // one part of the outdoor shop
// Adds to the balance; a sum beyond the int range stays at its largest value.
void AddCoins(PreferenceStore& prefs, std::int32_t amount);
// Pays `price` when the balance covers it and returns true; otherwise changes nothing and
// returns false. A negative price is refused.
bool SpendCoins(PreferenceStore& prefs, std::int32_t price);

// --- flags ---------------------------------------------------------------------------------------
// One-time flags ("Onetime", "Privacypolicycheck", "onetimegameplay", "onetimegameplay1",
// "onetimegameplay2"): any value other than 0 means done.
constexpr bool OneTimeDone(std::int32_t value) { return value != 0; }
inline bool OneTimeDone(const PreferenceStore& prefs, const IntKey& key) { return OneTimeDone(key.Read(prefs)); }
// Sound keys and "FreeCash": only exactly 1 means muted or pending ("GameSound" 2 is sound on).
constexpr bool FlagIsOne(std::int32_t value) { return value == 1; }
inline bool FlagIsOne(const PreferenceStore& prefs, const IntKey& key) { return FlagIsOne(key.Read(prefs)); }

// --- vehicles --------------------------------------------------------------------------------------
inline constexpr int kVehicleCount = 4;
// The ownership key of vehicles 1..3 ("GunObj2".."GunObj4"); none for vehicle 0 or others.
const IntKey* VehicleOwnershipKey(int vehicle);
// Vehicle 0 is always owned; 1..3 when their key holds 1.
bool OwnsVehicle(const PreferenceStore& prefs, int vehicle);

}  // namespace gy
