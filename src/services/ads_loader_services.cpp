// The facade's analytics events and its forwarding to the service components it holds.
// Each event operation composes its text and hands it to Analyticals; each forwarding
// operation passes its arguments on unchanged. A missing component is logged as the
// facade's failure, never raised to the caller.
#include "platform/core/engine.h"
#include "services/ads_loader.h"
#include "services/leader_board.h"
#include "services/local_push_notifications.h"
#include "services/u_analytical.h"

namespace gy {

// --- analytics events: the texts exactly as the reports expect them ---------------------------

std::string AdsLoader::ConvertToTime(float Seconds) const { return UAnalytical::ConvertToTime(Seconds); }

// `operation` is only the label for the guard's report. Callers compose the text before this runs,
// so the guard covers the sending and not the composing.
void AdsLoader::SendEvent(const char* operation, const std::string& text) {
  // Analyticals is dereferenced inside the lambda on purpose: outside it, an unset reference would
  // fail in the caller instead of being logged.
  engine().Guard(*this, operation, [&] { Analyticals->LogEvent(text); });
}

// The time sent is the facade's running total, which excludes paused stretches and starts from
// zero with each new facade.
void AdsLoader::GameQuitLogEvent() {
  // This text has a space after the colon, unlike the other timed events; anything that splits the
  // texts has to allow for both.
  SendEvent("GameQuitLogEvent", "GameQuit_GameplayTime: " + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::OpenGarageEventLog() {
  SendEvent("OpenGarageEventLog", "GarageOpened_GamePlayTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::OpenShopEventLog() {
  SendEvent("OpenShopEventLog", "ShopOpened_GameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::MissionOrLevelStartedEventLog(int MissionNumber) {
  // No colon separates "_GameTime" from the time: mission 3 gives
  // "MissionStarted_MissionNumber:3_GameTime" followed directly by the converted time.
  SendEvent("MissionOrLevelStartedEventLog", "MissionStarted_MissionNumber:" + std::to_string(MissionNumber) +
                                                 "_GameTime" + ConvertToTime(TotalGamePlayTime));
}
// Sent for failures too, although the text begins with "MissionComplete"; the status at the end
// tells them apart. No play time is included.
void AdsLoader::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
  // A score of 250 with success gives "MissionComplete_Score:250Mission Status: Successfull". The
  // missing separator and the spelling are part of the text sent, so changing either changes what
  // the reports receive.
  SendEvent("MissionResultEventLog", "MissionComplete_Score:" + std::to_string(LevelScore) + "Mission Status:" +
                                         (IsMissionSuccessful ? " Successfull" : " Failed"));
}
// Buying "Dune Hopper" for 2500 gives "ItemPurchased_Name:Dune Hopper_ItemPrice:2500". The name is
// inserted unescaped, so an underscore in it looks like a separator.
void AdsLoader::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
  SendEvent("ItemPurchaseEventLog", "ItemPurchased_Name:" + ItemName + "_ItemPrice:" + std::to_string(ItemPrice));
}
void AdsLoader::PauseEventLog() {
  SendEvent("PauseEventLog", "GamePaused_AtGameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::BackToMenuFromPauseEventLog() {
  SendEvent("BackToMenuFromPauseEventLog", "BackToMenuFromPause_GameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::BackToMenuFromMissionResultEventLog() {
  SendEvent("BackToMenuFromMissionResultEventLog",
            "BackToMenuFromMission_GameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::NextFromMissionResultEventLog() {
  // As in the mission start event, the time follows "GameTime" without a colon.
  SendEvent("NextFromMissionResultEventLog", "NextMissionFromGameOver_GameTime" + ConvertToTime(TotalGamePlayTime));
}

// --- game services -------------------------------------------------------------------------------

void AdsLoader::ShowLeaderboardUI() {
  // As in SendEvent, the component is reached inside the guard, so a scene that leaves leaderBoard
  // unset costs a log entry and the button's remaining steps still run.
  engine().Guard(*this, "ShowLeaderboardUI", [&] { leaderBoard->OnShowLeaderBoardUI(); });
}
void AdsLoader::PostScoreToLeaderboard(const std::string& LeaderboardID, int Score) {
  // The lambda holds the caller's arguments by reference, so it must not be kept beyond this call;
  // the same goes for the other forwarding operations with arguments.
  engine().Guard(*this, "PostScoreToLeaderboard", [&] { leaderBoard->OnAddScoreToLeaderBorad(LeaderboardID, Score); });
}
void AdsLoader::ShowAchievementsUI() {
  engine().Guard(*this, "ShowAchievementsUI", [&] { leaderBoard->OnShowAchievementsUI(); });
}
void AdsLoader::PostAchievementIncrement(const std::string& AchievementID, int IncrementValue) {
  engine().Guard(*this, "PostAchievementIncrement",
                 [&] { leaderBoard->AchivementIncrement(AchievementID, IncrementValue); });
}
void AdsLoader::PostAchievementProgress(const std::string& AchievementID, float ProgressValue) {
  engine().Guard(*this, "PostAchievementProgress",
                 [&] { leaderBoard->AchivementProgress(AchievementID, ProgressValue); });
}

// --- notifications -------------------------------------------------------------------------------

void AdsLoader::SendSimpleNotification(const std::string& Title, const std::string& Message, double TimeInterval) {
  // The interval is passed on as given, without a range check or unit conversion.
  engine().Guard(*this, "SendSimpleNotification",
                 [&] { localNotification->SendSimpleNotification(Title, Message, TimeInterval); });
}

void AdsLoader::CancelNotification() {
  engine().Guard(*this, "CancelNotification", [&] { localNotification->CancelNotification(); });
}

void AdsLoader::ClearAllNotification() {
  // The component's method has a shorter name than the facade's operation; the guard reports the
  // facade's name.
  engine().Guard(*this, "ClearAllNotification", [&] { localNotification->ClearNotification(); });
}

}  // namespace gy
