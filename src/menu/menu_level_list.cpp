// Menu_Manager, the level list: lock marks, the marked and picked level, the typed
// objective, level buttons and the start button.
#include <algorithm>

#include "core/pref_keys.h"
#include "effects/type_writer_effects.h"
#include "menu/menu_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace gy {

namespace {

void SetAnimation(const Ref<SceneObject>& button, bool on) { button->RequireComponent<Animator>().SetEnabled(on); }

}  // namespace

std::optional<float> LevelListScroll(int unlockLevel) {
  // Single-precision values the list was laid out with; 0.2496822, not 0.25.
  if (unlockLevel >= 4 && unlockLevel <= 6) return 0.2496822f;
  if (unlockLevel >= 7 && unlockLevel <= 9) return 0.4965128f;
  if (unlockLevel >= 10 && unlockLevel <= 12) return 0.7462211f;
  if (unlockLevel >= 13 && unlockLevel <= 15) return 0.9953951f;
  return std::nullopt;
}

int Menu_Manager::MarkedLevel() const {
  // Completing the last level leaves "UnlockLevel" one past the list: every level shows
  // unlocked and the last one is marked.
  return std::clamp(keys::UnlockLevel.Read(engine().prefs()), 1, std::max(1, LevelBtn.Length()));
}

void Menu_Manager::RemoveLockMarks() {
  const int unlocked = keys::UnlockLevel.Read(engine().prefs());
  // Level 1 has no lock mark: its button is never touched.
  for (int i = 1; i < LevelBtn.Length(); ++i) {
    if (i < unlocked) LevelBtn[i]->GetChild(kLevelLockChild).SetActive(false);
  }
}

void Menu_Manager::MarkHighestUnlockedLevel() {
  const int level = MarkedLevel();
  const Ref<SceneObject>& marked = LevelBtn[level - 1];
  SetAnimation(marked, true);
  marked->GetChild(kLevelHighlightChild).SetActive(true);
  marked->GetChild(kLevelLabelChild).RequireComponent<Text>().text = "Unlock";
  Images[level - 1]->SetActive(true);
  number = level;  // the start button plays it when nothing else is picked
  if (auto value = LevelListScroll(keys::UnlockLevel.Read(engine().prefs()))) {
    levelcontest->RequireComponent<Scrollbar>().SetValue(*value);
  }
  LevelSelectionPanel->SetActive(false);  // the menu opens on its home panel
}

void Menu_Manager::TypeObjectiveOnce() {
  if (!LevelSelectionPanel->activeInHierarchy() || !OnlyOnce) return;
  OnlyOnce = false;
  // The highest unlocked level's objective, whatever has been picked since.
  const int index = MarkedLevel() - 1;
  ObjectiveText1->RequireComponent<TypeWriterEffects>().WriteText(index);
  ObjectiveText2->RequireComponent<TypeWriterEffects>().WriteText(index);
}

void Menu_Manager::LevelBtnFunc() {
  const Ref<SceneObject>& pressed = Button::lastPressedObject;
  if (!pressed) throw MissingReferenceError("LevelBtnFunc: no level button has been pressed");
  const std::optional<int> parsed = ParseDecimal(pressed->name());
  if (!parsed) {
    throw EngineError("LevelBtnFunc: the pressed button '" + pressed->name() + "' is not named by a level number");
  }
  number = *parsed;
  if (number <= keys::UnlockLevel.Read(engine().prefs())) {
    for (const Ref<SceneObject>& b : LevelBtn) SetAnimation(b, false);
    SetAnimation(LevelBtn[number - 1], true);
    for (int i = 0; i < Images.Length(); ++i) Images[i]->SetActive(i == number - 1);
    hoverOff();
    pressed->GetChild(kLevelHighlightChild).SetActive(true);
    Levelbtnnextbtn->SetActive(true);
  } else {
    // A locked level: nothing is highlighted and it cannot be started.
    hoverOff();
    Levelbtnnextbtn->SetActive(false);
  }
}

void Menu_Manager::hoverOff() {
  for (const Ref<SceneObject>& b : LevelBtn) b->GetChild(kLevelHighlightChild).SetActive(false);
}

void Menu_Manager::LevelBtnnext() {
  engine().clock().timeScale = 1;
  OnlyOnce = false;
  PreferenceStore& prefs = engine().prefs();
  keys::LevelNo.Write(prefs, number);
  Loading->SetActive(true);
  engine().scenes().LoadScene(SceneForLevel(keys::LevelNo.Read(prefs)));
}

}  // namespace gy
