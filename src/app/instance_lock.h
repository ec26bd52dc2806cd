// Detects an earlier running instance of the program for the same user: a lock file in the
// user's own runtime folder, held for the whole run.
//
// The lock is the operating system's lock on the open file, which ends with the process that
// holds it, however it ends, and with a child that a fork left sharing the file for a moment.
// What the file holds (the holder's process id) only tells a start to wait for such a child
// when the holder has ended, so a copy killed at any moment of its start leaves nothing that
// refuses the next one. On Windows the lock is a named mutex instead, named after the same
// place (instance_lock_win.cpp).
#pragma once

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

  // Takes the lock unless a running instance holds it. Whatever else stands at the lock's
  // place (an empty or garbled file, a symlink, a file this user may not open, a folder) is
  // what a dead copy or someone else left there: when it is still there unchanged after
  // kGraceMs, it is removed and the lock is made anew. Never writes through a symlink. A lock
  // still held after the copy that took it ended is waited for while the start keeps trying.
  Result TryAcquire();
  // Gives the lock up, if this run holds it: the program is about to end.
  void Release();
  // Whether this run holds the lock.
  bool IsHeld() const { return held_ != nullptr; }
  QString FilePath() const { return path_; }

  // The per-user folder for the lock: the runtime folder (0700) on Linux, the per-user
  // temporary folder on Windows. Empty when there is none.
  static QString UserFolder();

  // How long something that is not a lock may stand at the lock's place before it is taken
  // as left behind.
  static constexpr int kGraceMs = 300;

 private:
  static QString PathFor(const QString& name);

  struct Held;  // the platform's handle on the lock
  QString path_;
  std::unique_ptr<Held> held_;
};

}  // namespace shotcalc
