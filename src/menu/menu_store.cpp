// Menu_Manager, the vehicle store: browsing with the arrows, buying after a confirmation,
// selecting the vehicle on display for the crane missions.
#include "core/pref_keys.h"
#include "menu/cam_lerp.h"
#include "menu/menu_manager.h"

namespace gy {

void Menu_Manager::HideBoughtPricePanels() {
  const PreferenceStore& prefs = engine().prefs();
  for (int vehicle = 1; vehicle < kVehicleCount; ++vehicle) {
    if (FlagIsOne(prefs, *VehicleOwnershipKey(vehicle))) InfoPanel[vehicle]->SetActive(false);
  }
}

int Menu_Manager::OwnershipKey(int vehicle) const { return engine().prefs().GetInt(InfoPanel[vehicle]->name(), 0); }

void Menu_Manager::HideAllInfoPanels() {
  for (int k = 0; k < StoreObject.Length(); ++k) InfoPanel[k]->SetActive(false);
}

void Menu_Manager::ShowVehicleOnDisplay() {
  // The key is read both ways: exactly 1 hides the price panel, anything but 0 offers select.
  const int key = OwnershipKey(GunCounter);
  if (key != 1) InfoPanel[GunCounter]->SetActive(true);
  if (key != 0) {
    SelectBtn->SetActive(true);
  } else {
    Lock->SetActive(true);
    Buybtn->SetActive(true);
  }
}

void Menu_Manager::Rightbtn() {
  const int count = StoreObject.Length();
  if (GunCounter <= count - 2) {
    StoreLeftbtn->SetActive(true);
    Lock->SetActive(false);
    Buybtn->SetActive(false);
    SelectBtn->SetActive(false);
    ++GunCounter;
    HideAllInfoPanels();
    CamLerp::instance->OnNext();
    ShowVehicleOnDisplay();
  }
  if (GunCounter > count - 2) StoreRightbtn->SetActive(false);
}

void Menu_Manager::LeftBtn() {
  if (GunCounter != 0) {
    StoreRightbtn->SetActive(true);
    Lock->SetActive(false);
    Buybtn->SetActive(false);
    SelectBtn->SetActive(false);
    --GunCounter;
    HideAllInfoPanels();
    CamLerp::instance->OnPrevious();
    ShowVehicleOnDisplay();
    if (GunCounter != 0) return;
  }
  // The first vehicle is always owned: it offers select whatever its key holds.
  StoreLeftbtn->SetActive(false);
  Lock->SetActive(false);
  Buybtn->SetActive(false);
  SelectBtn->SetActive(true);
}

void Menu_Manager::BuyBtnFunc() {
  const std::string& text = InfoPanel[GunCounter]->GetChild(kInfoPanelPriceChild).RequireComponent<Text>().text;
  const std::optional<int> parsed = ParseDecimal(text);
  if (!parsed) {
    throw EngineError("BuyBtnFunc: the price '" + text + "' of " + InfoPanel[GunCounter]->name() + " is not a whole number");
  }
  price = *parsed;
  if (price > keys::coins.Read(engine().prefs())) {
    NoCash->SetActive(true);
  } else {
    BuyConfirmationDialog->SetActive(true);
  }
}

void Menu_Manager::BuyConfirm() {
  PreferenceStore& prefs = engine().prefs();
  // The balance was compared when the dialog opened; paying through the shared spend check
  // also refuses a confirmation that no longer covers the price (the balance never goes
  // negative and nothing is given away).
  if (!SpendCoins(prefs, price)) {
    BuyConfirmationDialog->SetActive(false);
    NoCash->SetActive(true);
    return;
  }
  const std::string& key = InfoPanel[GunCounter]->name();
  prefs.SetInt(key, 1);
  InfoPanel[GunCounter]->SetActive(false);
  engine().log().Info(key);
  coins->text = std::to_string(keys::coins.Read(prefs));
  Lock->SetActive(false);
  Buybtn->SetActive(false);
  SelectBtn->SetActive(true);
  BuyConfirmationDialog->SetActive(false);
}

void Menu_Manager::Nocashwait() { NoCash->SetActive(false); }

void Menu_Manager::SelectionBtn() { keys::WeaponNo.Write(engine().prefs(), GunCounter); }

}  // namespace gy
