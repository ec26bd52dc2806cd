#include "instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace shotcalc {

InstanceLock::InstanceLock(const QString& name) {
  const QString folder = UserFolder();
  if (!folder.isEmpty()) path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::UserFolder() {
#ifdef Q_OS_WIN
  // %TEMP% is per user on Windows.
  return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
  // XDG_RUNTIME_DIR, which Qt checks to be the user's own with mode 0700. Never /tmp: another
  // user could create the file there first and lock us out for good.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

InstanceLock::Result InstanceLock::TryAcquire() {
  if (path_.isEmpty()) return Result::NoUserFolder;
  lock_ = std::make_unique<QLockFile>(path_);
  // Held for as long as the program runs, so never stale by age; a lock left by a crashed or
  // killed instance is recognised by its process no longer running.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return Result::Acquired;
  if (lock_->error() == QLockFile::LockFailedError) return Result::HeldByOther;
  return Result::Failed;
}

void InstanceLock::Release() {
  if (lock_ && lock_->isLocked()) lock_->unlock();
}

}  // namespace shotcalc
