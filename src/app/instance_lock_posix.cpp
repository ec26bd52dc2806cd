// The instance lock on Linux and other POSIX systems: flock() on a file opened without
// following symlinks. The one place of the lock's system calls.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>
#include <thread>

#include "instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shotcalc {

namespace {

using Clock = std::chrono::steady_clock;

// How long a start keeps trying before it gives the check up and starts all the same.
constexpr auto kGiveUpAfter = std::chrono::seconds(3);
constexpr auto kRetryPause = std::chrono::milliseconds(20);

// What stood at a path at one moment: the same entry, unchanged, when all of it agrees.
struct Seen {
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t mode = 0;
  timespec ctime{};

  bool operator==(const Seen& o) const {
    return dev == o.dev && ino == o.ino && mode == o.mode && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

bool Look(const char* path, Seen& seen) {
  struct stat st {};
  if (::lstat(path, &st) != 0) return false;
  seen = {st.st_dev, st.st_ino, st.st_mode, st.st_ctim};
  return true;
}

// Whether fd is the file that the path names now: a copy that removed what it took for a
// leftover may have put a new lock file there meanwhile.
bool IsAtPath(int fd, const char* path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path, &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// The process id: for a person who looks into the file, and for a start that finds the lock
// held after its holder ended (RecordedHolderEnded).
void WriteProcessId(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

// Whether the copy whose process id the lock file holds has ended. A child that a copy forks
// (the toolkit forks to look for a session bus) shares the lock's open file until it execs or
// ends, so for that moment the lock outlives a copy killed meanwhile. False when the file holds
// no process id, or one of a process that still runs.
bool RecordedHolderEnded(int fd) {
  char text[24];
  const ssize_t got = ::pread(fd, text, sizeof text, 0);
  if (got <= 0) return false;
  long long pid = 0;
  const auto [end, error] = std::from_chars(text, text + got, pid);
  if (error != std::errc() || end == text + got || *end != '\n' || pid <= 0 ||
      pid != static_cast<pid_t>(pid)) {
    return false;
  }
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes what stands at path if it is still exactly what was seen, under an exclusive lock on
// the folder, so that two starts never both remove an entry and one of them the other's new
// lock file. False when it could not be removed (a folder with files in it, no permission).
bool RemoveIfUnchanged(const QByteArray& folder, const char* path, const Seen& seen,
                       Clock::time_point deadline) {
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  while (::flock(dir, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || Clock::now() > deadline) {
      ::close(dir);
      return false;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  bool ok = true;
  Seen now;
  if (Look(path, now) && now == seen) {
    ok = ::unlink(path) == 0 || (errno == EISDIR && ::rmdir(path) == 0) || errno == ENOENT;
  }
  ::close(dir);  // also ends the folder's lock
  return ok;
}

}  // namespace

struct InstanceLock::Held {
  int fd = -1;
};

InstanceLock::InstanceLock(const QString& name) : path_(PathFor(name)) {}

InstanceLock::~InstanceLock() {
  if (held_) ::close(held_->fd);
}

InstanceLock::Result InstanceLock::TryAcquire() {
  if (path_.isEmpty()) return Result::NoUserFolder;
  if (held_) return Result::Acquired;
  const QByteArray name = QFile::encodeName(path_);
  const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
  const char* path = name.constData();
  const Clock::time_point deadline = Clock::now() + kGiveUpAfter;
  // What the start says when its time runs out: held, if it was last waiting for a lock that
  // outlived its holder.
  Result outOfTime = Result::Failed;

  while (Clock::now() <= deadline) {
    outOfTime = Result::Failed;
    // Never through a symlink, never waiting on a FIFO; created private.
    const int fd =
        ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
          if (IsAtPath(fd, path)) {
            // A umask may have taken the owner's rights away; a later start must open it.
            ::fchmod(fd, 0600);
            WriteProcessId(fd);
            held_ = std::make_unique<Held>(Held{fd});
            return Result::Acquired;
          }
          ::close(fd);  // replaced meanwhile: try the file that is there now
          continue;
        }
        const bool held = errno == EWOULDBLOCK;
        // Held, but by what its dead holder left running for a moment: wait for that to end.
        const bool holderEnded = held && RecordedHolderEnded(fd);
        ::close(fd);
        if (!held) return Result::Failed;
        if (!holderEnded) return Result::HeldByOther;
        outOfTime = Result::HeldByOther;
        std::this_thread::sleep_for(kRetryPause);
        continue;
      }
      ::close(fd);  // a FIFO, a socket or a device
    } else if (errno != ELOOP && errno != EACCES && errno != EPERM && errno != EISDIR &&
               errno != ENXIO && errno != EOPNOTSUPP) {
      return Result::Failed;  // no such folder any more, a read-only or full file system
    }

    // No lock file of ours: taken as left behind when it stays as it is for the grace time,
    // in case a starting copy is just about to make it one.
    Seen seen;
    if (!Look(path, seen)) {
      // Gone already, or there was nothing and the folder refuses a new file.
      if (::access(folder.constData(), W_OK | X_OK) != 0) return Result::Failed;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kGraceMs));
    if (!RemoveIfUnchanged(folder, path, seen, deadline)) return Result::Failed;
  }
  return outOfTime;
}

void InstanceLock::Release() {
  if (!held_) return;
  const QByteArray name = QFile::encodeName(path_);
  // Removed while still locked, so the next start makes a fresh one; a start that opened this
  // file just before sees it is no longer at the path and tries again.
  if (IsAtPath(held_->fd, name.constData())) ::unlink(name.constData());
  ::close(held_->fd);
  held_.reset();
}

}  // namespace shotcalc
