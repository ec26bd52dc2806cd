// Start-up: the command line, the version text and the refusal to run beside an earlier
// instance.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls.h"
#include "instance_lock.h"

namespace shotcalc {

// "major.minor.revision" of the application object, each in plain decimal.
std::string MakeVersionText(const AppObject& app);

// What the program prints on its standard output, and then ends, for the command line args
// (without the program's own name): the help for "--help" or "-h", "name versionText" for
// "--version" or "-v", whichever comes first. Nothing for any other command line: the program takes
// none and opens its window.
std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args,
                                             const std::string& name,
                                             const std::string& versionText);

// Returns only when no earlier instance runs; otherwise says so and ends the process, after
// running whenRefused once the box is closed (asking the running copy to come to the front).
// When canBeRaised is given and says no, the box also tells that the running copy's window
// cannot be brought to the front, and whenRefused is not run.
void CheckPrevInstance(AppObject& app, MessageBoxes& messages,
                       const std::function<void()>& whenRefused = {},
                       const std::function<bool()>& canBeRaised = {});

// Takes the instance lock unless a copy runs: one holds the lock, or one answers at the raise
// socket socketPath although this start could take a lock of its own, as it can when the
// running copy's lock file was removed or replaced while it ran.
InstanceLock::Result TakeInstanceLock(InstanceLock& lock, const QString& socketPath);

// Whether an earlier instance runs, from what trying the lock gave. When the lock could not be
// had for another reason (no per-user folder, a folder we may not write), the user is told
// that a second copy will not be noticed, and the answer is no: the calculator still works.
bool EarlierInstanceRuns(InstanceLock::Result lock, MessageBoxes& messages,
                         const std::string& exeName);

}  // namespace shotcalc
