// PartsCounter: the HUD's strip that counts the played level's parts on the car, "2 / 5".
//
// The level's jobs are its first job and its job count from the same per-level tables the HUD
// and the controller read; a part counts once it has seated (PartFitting), so the number goes
// up with the clank, not while the part is still on its way. The strip's text is written when
// the count changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"

namespace gy {

class PartFitting;
class Text;

class PartsCounter : public ComponentOf<PartsCounter> {
 public:
  static constexpr std::string_view kClassName = "PartsCounter";
  static constexpr int kExecutionOrder = 60;  // after PartFitting has seated this frame's part

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<Text> count;
  Ref<PartFitting> fitting;
  List<int> firstJobs = List<int>().Named("firstJobs");  // per level
  List<int> jobCounts = List<int>().Named("jobCounts");  // per level

  void OnStart() override;
  void OnAfterFrame() override;

  int fitted() const { return fitted_; }
  int total() const { return total_; }
  // "2 / 5".
  static std::string Caption(int fitted, int total);

 private:
  int Count() const;
  void Show();

  int first_ = 0, total_ = 0, fitted_ = -1;
};

}  // namespace gy
