// Start-up: the version text and the refusal to run beside an earlier instance.
#pragma once

#include <string>

#include "controls.h"
#include "instance_lock.h"

namespace shotcalc {

// "major.minor.revision" of the application object, each in plain decimal.
std::string MakeVersionText(const AppObject& app);

// Returns only when no earlier instance runs; otherwise says so and ends the process.
void CheckPrevInstance(AppObject& app, MessageBoxes& messages);

// Whether an earlier instance runs, from what trying the lock gave. When the lock could not be
// had for another reason (no per-user folder, a folder we may not write), the user is told
// that a second copy will not be noticed, and the answer is no: the calculator still works.
bool EarlierInstanceRuns(InstanceLock::Result lock, MessageBoxes& messages,
                         const std::string& exeName);

}  // namespace shotcalc
