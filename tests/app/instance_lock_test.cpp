// The single-instance lock: one holder per user at a time, however many start at once, and
// nothing that a dead copy or anyone else leaves at the lock's place shuts the user out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "instance_lock.h"

namespace shotcalc {
namespace {

using Result = InstanceLock::Result;

// Each test gets a runtime folder of its own, as every user has one.
class Lock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    runtime = root.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(runtime));
    ASSERT_TRUE(
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Point("XDG_RUNTIME_DIR", runtime);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Point(const std::string& name, const QString& value) {
    if (saved.count(name) == 0) {
      const char* old = std::getenv(name.c_str());
      saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    setenv(name.c_str(), value.toLocal8Bit().constData(), 1);
  }
  QStringList RuntimeFiles() const {
    return QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QString LockPath() const { return QDir(runtime).filePath(QStringLiteral("shotcalc.lock")); }

  QTemporaryDir root;
  QString runtime;
  std::map<std::string, std::optional<std::string>> saved;
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

TEST_F(Lock, TheFirstTakesItInTheUsersRuntimeFolderAndASecondIsTurnedAway) {
  InstanceLock first(QStringLiteral("shotcalc"));
  EXPECT_EQ(first.TryAcquire(), Result::Acquired);
  EXPECT_EQ(QFileInfo(first.FilePath()).absolutePath(), QFileInfo(runtime).absoluteFilePath());
  EXPECT_EQ(RuntimeFiles(), QStringList{QStringLiteral("shotcalc.lock")});

  InstanceLock second(QStringLiteral("shotcalc"));
  EXPECT_EQ(second.TryAcquire(), Result::HeldByOther);
}

TEST_F(Lock, IsFreeAgainWhenTheFirstEnds) {
  {
    InstanceLock first(QStringLiteral("shotcalc"));
    ASSERT_EQ(first.TryAcquire(), Result::Acquired);
  }
  InstanceLock next(QStringLiteral("shotcalc"));
  EXPECT_EQ(next.TryAcquire(), Result::Acquired);
}

TEST_F(Lock, ReleaseRemovesTheFileAndTheNextStartTakesItAgain) {
  InstanceLock first(QStringLiteral("shotcalc"));
  ASSERT_EQ(first.TryAcquire(), Result::Acquired);
  first.Release();
  EXPECT_TRUE(RuntimeFiles().isEmpty());
  first.Release();
  InstanceLock next(QStringLiteral("shotcalc"));
  EXPECT_EQ(next.TryAcquire(), Result::Acquired);
}

TEST_F(Lock, AnotherUsersFolderHasItsOwnLock) {
  InstanceLock mine(QStringLiteral("shotcalc"));
  ASSERT_EQ(mine.TryAcquire(), Result::Acquired);
  const QString other = root.filePath(QStringLiteral("other"));
  ASSERT_TRUE(QDir().mkdir(other));
  QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Point("XDG_RUNTIME_DIR", other);
  InstanceLock theirs(QStringLiteral("shotcalc"));
  EXPECT_EQ(theirs.TryAcquire(), Result::Acquired);
}

TEST_F(Lock, WithoutAPerUserFolderItSaysSoLocksNothingAndStarts) {
  // Neither the runtime folder nor Qt's fallback in the temporary folder is a folder.
  const QString notAFolder = root.filePath(QStringLiteral("file"));
  QFile(notAFolder).open(QIODevice::WriteOnly);
  const QString temp = root.filePath(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkdir(temp));
  Point("XDG_RUNTIME_DIR", notAFolder);
  Point("TMPDIR", temp);
  const QString user = QString::fromLocal8Bit(qgetenv("USER"));
  for (const QString& name : {QStringLiteral("runtime-") + user, QStringLiteral("runtime-root"),
                              QStringLiteral("runtime-")}) {
    QFile(QDir(temp).filePath(name)).open(QIODevice::WriteOnly);
  }
  ASSERT_TRUE(InstanceLock::UserFolder().isEmpty());

  InstanceLock lock(QStringLiteral("shotcalc"));
  EXPECT_EQ(lock.FilePath(), QString());
  EXPECT_EQ(lock.TryAcquire(), Result::NoUserFolder);
  for (const QString& folder : {temp, root.path(), QStringLiteral("/")}) {
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("shotcalc.lock"))))
        << folder.toStdString();
  }
}

// What may stand at the lock's place when no copy runs: what a copy killed at the wrong moment
// leaves, what an older build left, and what someone else put there.
enum class Leftover {
  Nothing,
  EmptyFile,
  GarbledFile,
  OldLockOfADeadProcess,
  DanglingSymlink,
  SymlinkToAnotherFile,
  UnreadableFile,
  EmptyFolder,
  Fifo,
};

struct LeftoverCase {
  const char* name;
  Leftover leftover;
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

class LeftBehind : public Lock, public ::testing::WithParamInterface<LeftoverCase> {
 protected:
  // Puts the leftover at the lock's place; what it points to lies outside the runtime folder.
  void Leave() {
    const QString lock = LockPath();
    switch (GetParam().leftover) {
      case Leftover::Nothing:
        break;
      case Leftover::EmptyFile:
        WriteFile(lock, {});
        break;
      case Leftover::GarbledFile:
        WriteFile(lock, QByteArray("\x00\xff\x01garbage 12ab", 16));
        break;
      case Leftover::OldLockOfADeadProcess:
        WriteFile(lock, "2147483646\nshotcalc\nsomehost\n");
        break;
      case Leftover::DanglingSymlink:
        ASSERT_TRUE(QFile::link(Elsewhere(), lock));
        break;
      case Leftover::SymlinkToAnotherFile:
        WriteFile(Elsewhere(), "the user's own file\n");
        ASSERT_TRUE(QFile::link(Elsewhere(), lock));
        break;
      case Leftover::UnreadableFile:
        WriteFile(lock, "junk");
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0), 0);
        break;
      case Leftover::EmptyFolder:
        ASSERT_TRUE(QDir().mkdir(lock));
        break;
      case Leftover::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        break;
    }
  }
  QString Elsewhere() const { return root.filePath(QStringLiteral("elsewhere")); }
  // What lies outside the runtime folder after the start: the same as before.
  QByteArray ElsewhereAfter() const {
    return QFile::exists(Elsewhere()) ? ReadAll(Elsewhere()) : QByteArray("(none)");
  }
};

TEST_P(LeftBehind, IsTakenForNoRunningCopyAndReplacedByAFreshLock) {
  Leave();
  const QByteArray elsewhereBefore = ElsewhereAfter();
  InstanceLock lock(QStringLiteral("shotcalc"));
  ASSERT_EQ(lock.TryAcquire(), Result::Acquired);

  // A plain private file of this run, holding its process id; nothing written through a link.
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(LockPath()).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadAll(LockPath()), QByteArray::number(::getpid()) + '\n');
  EXPECT_EQ(ElsewhereAfter(), elsewhereBefore);
  EXPECT_EQ(RuntimeFiles(), QStringList{QStringLiteral("shotcalc.lock")});

  InstanceLock second(QStringLiteral("shotcalc"));
  EXPECT_EQ(second.TryAcquire(), Result::HeldByOther);
}

// Twenty copies started at the same moment, as a double click on a slow desktop does: exactly
// one runs, whatever stood at the lock's place before.
TEST_P(LeftBehind, OfTwentyStartingAtOnceExactlyOneRuns) {
  constexpr int kCopies = 20;
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    Leave();
    std::vector<std::unique_ptr<InstanceLock>> locks;
    for (int i = 0; i < kCopies; ++i) {
      locks.push_back(std::make_unique<InstanceLock>(QStringLiteral("shotcalc")));
    }
    std::vector<Result> results(kCopies);
    std::latch go(kCopies);
    std::vector<std::thread> copies;
    for (int i = 0; i < kCopies; ++i) {
      copies.emplace_back([&, i] {
        go.arrive_and_wait();
        results[i] = locks[i]->TryAcquire();
      });
    }
    for (auto& copy : copies) copy.join();
    int acquired = 0, refused = 0;
    for (Result r : results) {
      acquired += r == Result::Acquired;
      refused += r == Result::HeldByOther;
    }
    ASSERT_EQ(acquired, 1) << "round " << round;
    ASSERT_EQ(refused, kCopies - 1) << "round " << round;
    for (auto& lock : locks) lock->Release();
    ASSERT_TRUE(RuntimeFiles().isEmpty()) << "round " << round;
    QFile::remove(Elsewhere());
  }
}

INSTANTIATE_TEST_SUITE_P(
    AtTheLocksPlace, LeftBehind,
    ::testing::Values(LeftoverCase{"Nothing", Leftover::Nothing},
                      LeftoverCase{"EmptyFile", Leftover::EmptyFile},
                      LeftoverCase{"GarbledFile", Leftover::GarbledFile},
                      LeftoverCase{"OldLockOfADeadProcess", Leftover::OldLockOfADeadProcess},
                      LeftoverCase{"DanglingSymlink", Leftover::DanglingSymlink},
                      LeftoverCase{"SymlinkToAnotherFile", Leftover::SymlinkToAnotherFile},
                      LeftoverCase{"UnreadableFile", Leftover::UnreadableFile},
                      LeftoverCase{"EmptyFolder", Leftover::EmptyFolder},
                      LeftoverCase{"Fifo", Leftover::Fifo}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) { return info.param.name; });

// A child that a copy forks shares the lock's open file until it execs or ends. When the copy
// is killed in that moment, the lock outlives it for as long as the child lives.
class HeldByAChildOfADeadCopy : public Lock {
 protected:
  void SetUp() override {
    Lock::SetUp();
    // The copy that took the lock: ended, and its process id recorded in the file.
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(copy, nullptr, 0), copy);
    {
      InstanceLock taken(QStringLiteral("shotcalc"));
      ASSERT_EQ(taken.TryAcquire(), Result::Acquired);
      WriteFile(LockPath(), QByteArray::number(copy) + '\n');
      // The child: holds the file until told to end by the closing of the pipe.
      int pipeFds[2];
      ASSERT_EQ(::pipe(pipeFds), 0);
      child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(pipeFds[1]);
        char byte;
        while (::read(pipeFds[0], &byte, 1) > 0) {
        }
        ::_exit(0);
      }
      ::close(pipeFds[0]);
      endChild = pipeFds[1];
    }  // the copy's own descriptor closes, the file stays
    const int fd = ::open(QFile::encodeName(LockPath()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const bool heldByTheChild = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    ASSERT_TRUE(heldByTheChild) << "the case proves nothing";
  }
  void TearDown() override {
    EndChild();
    Lock::TearDown();
  }
  void EndChild() {
    if (endChild < 0) return;
    ::close(endChild);
    endChild = -1;
    ::waitpid(child, nullptr, 0);
  }

  pid_t child = -1;
  int endChild = -1;
};

TEST_F(HeldByAChildOfADeadCopy, TheNextStartWaitsForTheChildAndRuns) {
  std::thread ends([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EndChild();
  });
  InstanceLock next(QStringLiteral("shotcalc"));
  EXPECT_EQ(next.TryAcquire(), Result::Acquired);
  ends.join();
  EXPECT_EQ(ReadAll(LockPath()), QByteArray::number(::getpid()) + '\n');
}

// Whatever holds the lock for longer than a start keeps trying is taken for a running copy.
TEST_F(HeldByAChildOfADeadCopy, AChildThatLivesOnStillRefusesTheStart) {
  InstanceLock next(QStringLiteral("shotcalc"));
  EXPECT_EQ(next.TryAcquire(), Result::HeldByOther);
}

TEST_F(Lock, ARuntimeFolderThatTakesNoNewFileFailsAtOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  // Qt sets the folder's mode right when it is looked up; it changes after that.
  InstanceLock lock(QStringLiteral("shotcalc"));
  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::ExeOwner));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(lock.TryAcquire(), Result::Failed);
  // Not after the whole time a start keeps trying.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Lock, AFolderWithFilesInItAtTheLocksPlaceIsLeftAloneAndTheStartGoesOn) {
  ASSERT_TRUE(QDir().mkpath(QDir(LockPath()).filePath(QStringLiteral("inside"))));
  InstanceLock lock(QStringLiteral("shotcalc"));
  EXPECT_EQ(lock.TryAcquire(), Result::Failed);
  EXPECT_TRUE(QFileInfo(QDir(LockPath()).filePath(QStringLiteral("inside"))).isDir());
}

}  // namespace
}  // namespace shotcalc
