// StoreMarks: what the store says about the vehicle on display beyond its info panel, which
// an owned vehicle no longer shows. Every frame: the select button reads "SELECTED" and takes
// no press while the vehicle on display is the one saved in "WeaponNo" (so it is right after
// a restart too), "SELECT" otherwise; the vehicle's name, once it is owned; and the buy
// confirmation's question, naming the vehicle and its price.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"

namespace gy {

class Menu_Manager;
class SceneObject;
class Text;

class StoreMarks final : public ComponentOf<StoreMarks> {
 public:
  static constexpr std::string_view kClassName = "StoreMarks";
  // After the menu, so a press of this frame shows this frame.
  static constexpr int kExecutionOrder = 10;

  Ref<Menu_Manager> menu;
  Ref<Text> selectText;           // the select button's label
  Ref<SceneObject> ownedName;     // a box with a text: the owned vehicle's name
  Ref<Text> ownedNameText;
  Ref<Text> confirmQuestion;      // the buy confirmation's body
  List<std::string> names;        // the vehicles' names, in store order

  void OnFrame() override;
};

}  // namespace gy
