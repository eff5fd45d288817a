#include "crane/parts_counter.h"

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "crane/part_fitting.h"
#include "crane/ui_manager.h"
#include "platform/ui/text.h"

namespace gy {

std::string PartsCounter::Caption(int fitted, int total) { return fmt::format("{} / {}", fitted, total); }

void PartsCounter::OnStart() {
  // The level the HUD set the mission up for, as the controller counts its jobs.
  const int level = UIManager::instance->playedLevel();
  first_ = PerLevel(firstJobs, level);
  total_ = PerLevel(jobCounts, level);
  Show();
}

void PartsCounter::OnAfterFrame() {
  if (Count() != fitted_) Show();
}

int PartsCounter::Count() const {
  int n = 0;
  for (int job = first_; job < first_ + total_; ++job) n += fitting->Seated(job) ? 1 : 0;
  return n;
}

void PartsCounter::Show() {
  fitted_ = Count();
  count->text = Caption(fitted_, total_);
}

}  // namespace gy
