// The instance lock on Windows: Qt's lock file, which Windows keeps from being deleted for as
// long as the instance that made it has it open.
#include <QLockFile>

#include "instance_lock.h"

namespace shotcalc {

struct InstanceLock::Held {
  explicit Held(const QString& path) : file(path) {}
  QLockFile file;
};

InstanceLock::InstanceLock(const QString& name) : path_(PathFor(name)) {}

InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::TryAcquire() {
  if (path_.isEmpty()) return Result::NoUserFolder;
  if (held_) return Result::Acquired;
  auto held = std::make_unique<Held>(path_);
  // Held for as long as the program runs, so never stale by age.
  held->file.setStaleLockTime(0);
  bool locked = held->file.tryLock(0);
  // A file that can be deleted is open in no running instance, whatever it holds: one that
  // died left it behind.
  if (!locked && held->file.error() == QLockFile::LockFailedError) {
    if (!held->file.removeStaleLockFile()) return Result::HeldByOther;
    locked = held->file.tryLock(0);
  }
  if (locked) {
    held_ = std::move(held);
    return Result::Acquired;
  }
  return held->file.error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Failed;
}

void InstanceLock::Release() {
  if (held_) held_->file.unlock();
  held_.reset();
}

}  // namespace shotcalc
