// AppLovinEvents: the texts that name AppLovin event types and event parameters. Nothing in
// the game sends them; they are kept for the analytics of a later version.
#pragma once

namespace gy {

struct AppLovinEvents {
  struct Types {
    static constexpr const char* UserLoggedIn = "login";
    static constexpr const char* UserCreatedAccount = "registration";
    static constexpr const char* UserCompletedTutorial = "tutorial";
    static constexpr const char* UserCompletedLevel = "level";
    static constexpr const char* UserCompletedAchievement = "achievement";
    static constexpr const char* UserSpentVirtualCurrency = "vcpurchase";
    static constexpr const char* UserSentInvitation = "invite";
    static constexpr const char* UserSharedLink = "share";
  };
  struct Parameters {
    static constexpr const char* UserAccountIdentifier = "username";
    static constexpr const char* SearchQuery = "query";
    static constexpr const char* CompletedLevelIdentifier = "level_id";
    static constexpr const char* CompletedAchievementIdentifier = "achievement_id";
    static constexpr const char* VirtualCurrencyAmount = "vcamount";
    static constexpr const char* VirtualCurrencyName = "vcname";
  };
};

}  // namespace gy
