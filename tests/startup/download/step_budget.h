// The download driver's step budget, changed for as long as the guard lives.
#pragma once

#include "startup/download/download_driver.h"

namespace dltest {

struct StepBudget {
  explicit StepBudget(double seconds) { gui1Download::stepBudgetSeconds = seconds; }
  ~StepBudget() { gui1Download::stepBudgetSeconds = was; }
  StepBudget(const StepBudget&) = delete;
  StepBudget& operator=(const StepBudget&) = delete;
  const double was = gui1Download::stepBudgetSeconds;
};

}  // namespace dltest
