#include "services/reward_shop.h"

#include <memory>
#include <optional>

#include "platform/core/engine.h"

namespace gy {

namespace {

struct OpenShop {
  std::optional<RewardShop> shop;
};

OpenShop& Slot(Engine& engine) {
  return engine.Attachment<OpenShop>([] { return std::make_shared<OpenShop>(); });
}

}  // namespace

void RewardShop::Open(Engine& engine, RewardShop shop) { Slot(engine).shop = std::move(shop); }

void RewardShop::Close(Engine& engine, const Component& owner) {
  std::optional<RewardShop>& open = Slot(engine).shop;
  if (open && open->owner.get() == &owner) open.reset();
}

const RewardShop* RewardShop::Of(Engine& engine) {
  std::optional<RewardShop>& open = Slot(engine).shop;
  // A shop whose owner went without closing it (its engine's teardown runs no callbacks)
  // is as closed as one that did.
  if (open && !open->owner) open.reset();
  return open ? &*open : nullptr;
}

}  // namespace gy
