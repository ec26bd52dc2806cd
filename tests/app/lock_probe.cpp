// Tries the single-instance lock of the user's runtime folder once, as a start of the program
// does, and says what it found: "acquired", "held", "no-folder" or "failed". The lock is given
// up by closing it, leaving the file where it is, as a copy that is killed does.
#include <cstdio>

#include "instance_lock.h"

int main() {
  shotcalc::InstanceLock lock(QStringLiteral("shotcalc"));
  switch (lock.TryAcquire()) {
    case shotcalc::InstanceLock::Result::Acquired:
      std::puts("acquired");
      return 0;
    case shotcalc::InstanceLock::Result::HeldByOther:
      std::puts("held");
      return 1;
    case shotcalc::InstanceLock::Result::NoUserFolder:
      std::puts("no-folder");
      return 1;
    case shotcalc::InstanceLock::Result::Failed:
      break;
  }
  std::puts("failed");
  return 1;
}
