// The facade's forwarding to the service components it holds: each passes its arguments on
// unchanged. A missing component is logged as the facade's failure, never raised to the
// caller.
#include "platform/core/engine.h"
#include "services/ads_loader.h"
#include "services/local_push_notifications.h"

namespace gy {

void AdsLoader::SendSimpleNotification(const std::string& Title, const std::string& Message, double TimeInterval) {
  engine().Guard(*this, "SendSimpleNotification",
                 [&] { localNotification->SendSimpleNotification(Title, Message, TimeInterval); });
}

void AdsLoader::CancelNotification() {
  engine().Guard(*this, "CancelNotification", [&] { localNotification->CancelNotification(); });
}

void AdsLoader::ClearAllNotification() {
  engine().Guard(*this, "ClearAllNotification", [&] { localNotification->ClearNotification(); });
}

}  // namespace gy
