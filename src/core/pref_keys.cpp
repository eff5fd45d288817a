/*
 * Turns saved preferences into game rules: levels, scenes, jobs, coins and vehicle ownership.
 * Nothing is cached here; each function works from its arguments, the constant tables and the
 * store it is handed. Completion and Next take the played level as an argument, so a changed
 * "LevelNo" cannot redirect them mid-mission.
 */
#include "core/pref_keys.h"

#include <algorithm>
#include <limits>

#include "core/scene_names.h"

namespace gy {

namespace {

// Saved values come from a file the player can edit; arithmetic on them must not overflow.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  // Widening one operand makes the addition 64-bit: 2147483647 + 250 becomes 2147483897, then
  // clamps back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool ApplyFirstRun(PreferenceStore& prefs) {
  if (OneTimeDone(prefs, keys::Onetime)) return false;
  keys::coins.Write(prefs, kFirstRunCoins);
  keys::UnlockLevel.Write(prefs, kFirstRunUnlockLevel);
  keys::Onetime.Write(prefs, 1);
  return true;
}

int PlayedLevel(const PreferenceStore& prefs) {
  // An absent key reads 0, so it plays level 1.
  return std::clamp(keys::LevelNo.Read(prefs), kFirstLevel, kLastLevel);
}

bool IsOutdoorLevel(int level) {
  return std::find(kOutdoorLevels.begin(), kOutdoorLevels.end(), level) != kOutdoorLevels.end();
}

bool IsLastLevel(int level) { return level >= kLastLevel; }

std::string_view SceneForLevel(int level) { return IsOutdoorLevel(level) ? kOutdoorScene : kGarageScene; }

std::optional<int> CraneJobOfLevel(int level) {
  for (const CraneJob& c : kCraneJobs) {
    if (c.level == level) return c.job;
  }
  return std::nullopt;
}

bool ApplyCompletion(PreferenceStore& prefs, int playedLevel) {
  const std::int32_t unlocked = keys::UnlockLevel.Read(prefs);
  // With 5 stored, playing 5 or 9 stores 6, a single step; playing 3 only pays coins.
  const bool unlock = playedLevel >= unlocked;
  if (unlock) keys::UnlockLevel.Write(prefs, SaturatingAdd(unlocked, 1));
  AddCoins(prefs, kCompletionCoins);
  return unlock;
}

// The saturating add comes first because the minimum could not repair an overflowed sum; 20 gives
// 21, and 21 stays 21.
int LevelAfter(int playedLevel) { return std::min(SaturatingAdd(playedLevel, 1), kLastLevel); }

int AdvanceToNextLevel(PreferenceStore& prefs, int playedLevel) {
  const std::int32_t next = LevelAfter(playedLevel);
  keys::LevelNo.Write(prefs, next);
  return next;
}

void AddCoins(PreferenceStore& prefs, std::int32_t amount) {
  keys::coins.Write(prefs, SaturatingAdd(keys::coins.Read(prefs), amount));
}

bool SpendCoins(PreferenceStore& prefs, std::int32_t price) {
  const std::int32_t balance = keys::coins.Read(prefs);
  // Past this test 0 ≤ price ≤ balance, so the subtraction can neither overflow nor go negative.
  if (price < 0 || balance < price) return false;
  keys::coins.Write(prefs, balance - price);
  return true;
}

const IntKey* VehicleOwnershipKey(int vehicle) {
  switch (vehicle) {
    case 1: return &keys::GunObj2;
    case 2: return &keys::GunObj3;
    case 3: return &keys::GunObj4;
    default: return nullptr;
  }
}

bool OwnsVehicle(const PreferenceStore& prefs, int vehicle) {
  // Must precede the key lookup, whose null result for vehicle 0 would read as not owned.
  if (vehicle == 0) return true;
  const IntKey* key = VehicleOwnershipKey(vehicle);
  return key != nullptr && FlagIsOne(prefs, *key);
}

}  // namespace gy
