/*
 * Compares the stored coin balance with the previous frame's and shows a toast for each rise.
 */
#include "menu/coins_gain_toast.h"

#include <string>

#include "core/pref_keys.h"
#include "platform/core/engine.h"

namespace gy {

void CoinsGainToast::OnStart() { last_ = keys::coins.Read(engine().prefs()); }

void CoinsGainToast::OnFrame() {
  const int now = keys::coins.Read(engine().prefs());
  if (now > last_) {
    // Appended, not added: g++ 12 warns falsely on "+" + std::to_string(...).
    std::string text = "+";
    text.append(std::to_string(now - last_)).append(" coins");
    engine().platform().ShowToast(text, engine().clock().unscaledSeconds);
  }
  // Updated after a drop too, so spending 50 then gaining 100 shows "+100 coins".
  last_ = now;
}

}  // namespace gy
