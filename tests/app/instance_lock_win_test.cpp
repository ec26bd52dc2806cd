// The single-instance lock on Windows: one holder per user at a time, however many start at
// once; a holder that ends without giving it up, killed or crashed, leaves it to the next start;
// and a start in another process sees a live holder. Each copy of the program takes the lock
// on its main thread, so here a thread of its own stands for each copy.
#include <gtest/gtest.h>
#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "instance_lock.h"

namespace shotcalc {
namespace {

using Result = InstanceLock::Result;

// The lock probe of the build, beside this test: tries the lock once in a process of its own.
QString ProbeResult() {
  QProcess probe;
  probe.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lock_probe")),
              {});
  if (!probe.waitForFinished(60000)) return QStringLiteral("(no answer)");
  return QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
}

// Each test gets a temporary folder of its own, as every user has one; the probe inherits it.
class WinLock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Windows takes the temporary folder from TMP, then from TEMP.
    for (const char* name : {"TMP", "TEMP"}) {
      saved.emplace_back(name, qgetenv(name));
      qputenv(name, QDir::toNativeSeparators(folder.path()).toLocal8Bit());
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) qputenv(name, value);
  }

  // What TryAcquire gives on a thread of its own, which then ends, still holding what it took.
  static Result OnAThreadThatEnds() {
    Result result = Result::Failed;
    std::thread start([&] {
      // Never destroyed: as a copy that is killed, it gives nothing up.
      auto* lock = new InstanceLock(QStringLiteral("shotcalc"));
      result = lock->TryAcquire();
    });
    start.join();
    return result;
  }

  QTemporaryDir folder;
  std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_F(WinLock, TheFirstTakesItAndAnotherProcessIsTurnedAwayUntilItIsGivenUp) {
  InstanceLock first(QStringLiteral("shotcalc"));
  EXPECT_EQ(first.FilePath(), QDir(folder.path()).filePath(QStringLiteral("shotcalc.lock")));
  ASSERT_EQ(first.TryAcquire(), Result::Acquired);
  EXPECT_TRUE(first.IsHeld());
  EXPECT_EQ(ProbeResult(), QStringLiteral("held"));
  first.Release();
  EXPECT_FALSE(first.IsHeld());
  EXPECT_EQ(ProbeResult(), QStringLiteral("acquired"));
  // And this copy may take it again.
  EXPECT_EQ(first.TryAcquire(), Result::Acquired);
}

TEST_F(WinLock, AnotherCopyInTheSameProcessIsTurnedAwayToo) {
  InstanceLock first(QStringLiteral("shotcalc"));
  ASSERT_EQ(first.TryAcquire(), Result::Acquired);
  Result second = Result::Acquired;
  std::thread([&] { second = InstanceLock(QStringLiteral("shotcalc")).TryAcquire(); }).join();
  EXPECT_EQ(second, Result::HeldByOther);
}

TEST_F(WinLock, AHolderThatEndsWithoutGivingItUpLeavesItToTheNextStart) {
  ASSERT_EQ(OnAThreadThatEnds(), Result::Acquired);
  EXPECT_EQ(ProbeResult(), QStringLiteral("acquired"));
  InstanceLock next(QStringLiteral("shotcalc"));
  EXPECT_EQ(next.TryAcquire(), Result::Acquired);
}

TEST_F(WinLock, ARefusedCopyRefusesNoLaterStart) {
  InstanceLock first(QStringLiteral("shotcalc"));
  ASSERT_EQ(first.TryAcquire(), Result::Acquired);
  // Refused, and still there (its refusal box open) when the first ends.
  InstanceLock refused(QStringLiteral("shotcalc"));
  std::thread([&] { EXPECT_EQ(refused.TryAcquire(), Result::HeldByOther); }).join();
  first.Release();
  EXPECT_EQ(ProbeResult(), QStringLiteral("acquired"));
}

TEST_F(WinLock, OfTwentyStartingAtOnceExactlyOneHoldsIt) {
  constexpr int kStarts = 20;
  std::barrier ready(kStarts);
  std::barrier tried(kStarts);
  std::atomic<int> acquired = 0;
  std::atomic<int> refused = 0;
  std::vector<std::thread> starts;
  for (int i = 0; i < kStarts; ++i) {
    starts.emplace_back([&] {
      InstanceLock lock(QStringLiteral("shotcalc"));
      ready.arrive_and_wait();
      const Result result = lock.TryAcquire();
      if (result == Result::Acquired) ++acquired;
      if (result == Result::HeldByOther) ++refused;
      // The holder keeps it until every other start has tried.
      tried.arrive_and_wait();
    });
  }
  for (std::thread& start : starts) start.join();
  EXPECT_EQ(acquired, 1);
  EXPECT_EQ(refused, kStarts - 1);
}

TEST_F(WinLock, SomethingElseOfTheLocksNameFailsTheLockAndRefusesNothing) {
  InstanceLock lock(QStringLiteral("shotcalc"));
  // Another kind of object of the same name in the session's namespace.
  const std::wstring name =
      (QStringLiteral("Local\\") + QDir::fromNativeSeparators(lock.FilePath())).toStdWString();
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(lock.TryAcquire(), Result::Failed);
  EXPECT_FALSE(lock.IsHeld());
  CloseHandle(event);
  EXPECT_EQ(lock.TryAcquire(), Result::Acquired);
}

}  // namespace
}  // namespace shotcalc
