/*
 * Derives the store's labels afresh each frame from the menu's widgets and the saved choice. No
 * result is carried between frames, so buying or browsing needs no call here.
 */
#include "menu/store_marks.h"

#include "core/pref_keys.h"
#include "menu/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace gy {

void StoreMarks::OnFrame() {
  Menu_Manager& m = *menu;
  const int shown = m.vehicleOnDisplay();
  const bool owned = m.SelectBtn->activeSelf();
  const bool selected = shown == keys::WeaponNo.Read(engine().prefs());
  selectText->text = selected ? "SELECTED" : "SELECT";
  // Disabled rather than hidden: ownership is read from this button being active, so hiding it
  // would make the vehicle look unowned on the next frame.
  m.SelectBtn->RequireComponent<Button>().interactable = !selected;
  // An owned vehicle's info panel is hidden (the first one's only while its key is 1).
  const bool panelShown = shown < m.InfoPanel.Length() && m.InfoPanel[shown]->activeSelf();
  ownedName->SetActive(owned && !panelShown);
  const std::string& name = names[shown];
  ownedNameText->text = name + " - yours";
  if (m.BuyConfirmationDialog->activeSelf() && shown < m.InfoPanel.Length()) {
    const std::string price = m.InfoPanel[shown]->GetChild(1).RequireComponent<Text>().text;
    confirmQuestion->text = "Buy the " + name + " for " + price + " coins? The price is taken from your coins.";
  }
}

}  // namespace gy
