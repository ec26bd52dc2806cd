// The instance lock on Windows: a named mutex in the session's own namespace, named after the
// lock's place in the user's temporary folder, and owned by the thread that took it.
//
// Windows gives a mutex whose owner ends, however it ends (a kill included), to the next one
// that waits for it, as "abandoned": nothing a dead copy left can refuse a start. Taking it
// is one call into the kernel, so of several copies starting at once exactly one owns it, and
// a copy that was refused and still holds a handle for a moment owns nothing, so it refuses
// no one. There is no file that could be left half written or locked by someone else.
#include <windows.h>

#include <string>

#include "instance_lock.h"

namespace shotcalc {

namespace {

// "Local\" is the session's namespace; a backslash is the one character a name must not hold.
std::wstring MutexName(const QString& path) {
  QString name = path;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return (QStringLiteral("Local\\") + name).toStdWString();
}

}  // namespace

struct InstanceLock::Held {
  explicit Held(HANDLE owned) : mutex(owned) {}
  ~Held() {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  HANDLE mutex;
};

InstanceLock::InstanceLock(const QString& name) : path_(PathFor(name)) {}

InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::TryAcquire() {
  if (path_.isEmpty()) return Result::NoUserFolder;
  if (held_) return Result::Acquired;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(path_).c_str());
  // Only an object of that name that is not a mutex, or one this user may not open, is refused.
  if (mutex == nullptr) return Result::Failed;
  // Owned from here until the program ends: the start's own (main) thread takes it.
  switch (WaitForSingleObject(mutex, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // its owner ended without giving it up: killed, or crashed
      held_ = std::make_unique<Held>(mutex);
      return Result::Acquired;
    case WAIT_TIMEOUT:
      CloseHandle(mutex);
      return Result::HeldByOther;
    default:
      CloseHandle(mutex);
      return Result::Failed;
  }
}

void InstanceLock::Release() { held_.reset(); }

}  // namespace shotcalc
