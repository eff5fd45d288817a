// The menu's calls into the ads-and-services facade, in one place.
#include "menu/menu_manager.h"

namespace gy {

void Menu_Manager::playbtnfunc() { MainMenuAds(); }

void Menu_Manager::HideBanner() { engine().log().Info("Menu_Manager: HideBanner (ads facade not built yet)"); }

void Menu_Manager::MainMenuAds() { engine().log().Info("Menu_Manager: MainMenu_Ads (ads facade not built yet)"); }

void Menu_Manager::FreeCashVideo() { engine().log().Info("Menu_Manager: FreeCash (ads facade not built yet)"); }

}  // namespace gy
