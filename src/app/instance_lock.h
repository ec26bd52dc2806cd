// Detects an earlier running instance of the program for the same user: a lock file in the
// user's own runtime folder, held for the whole run.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace shotcalc {

class InstanceLock {
 public:
  enum class Result {
    Acquired,      // no earlier instance: this one now holds the lock
    HeldByOther,   // an earlier instance runs
    NoUserFolder,  // no per-user folder to put the lock in; nothing was locked
    Failed,        // the lock file could not be written (permissions, disk)
  };

  // The lock of the program named name, in the user's runtime folder.
  explicit InstanceLock(const QString& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result TryAcquire();
  // Gives the lock up, if this run holds it: the program is about to end.
  void Release();
  QString FilePath() const { return path_; }

  // The per-user folder for the lock: the runtime folder (0700) on Linux, the per-user
  // temporary folder on Windows. Empty when there is none.
  static QString UserFolder();

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace shotcalc
