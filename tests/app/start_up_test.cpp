// Start-up: the version text, the refusal beside an earlier instance, and the lock that tells
// whether one runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "in_memory_form.h"
#include "instance_lock.h"
#include "start_up.h"

namespace shotcalc {
namespace {

class VersionedApp final : public AppObject {
 public:
  VersionedApp(int major, int minor, int revision)
      : major_(major), minor_(minor), revision_(revision) {}
  std::string ExeName() const override { return "shotcalc"; }
  int Major() const override { return major_; }
  int Minor() const override { return minor_; }
  int Revision() const override { return revision_; }
  bool PrevInstance() override { return false; }
  [[noreturn]] void End() override { throw ProcessEnded(); }

 private:
  int major_, minor_, revision_;
};

TEST(VersionText, JoinsTheThreeNumbersInPlainDecimal) {
  EXPECT_EQ(MakeVersionText(VersionedApp(2, 0, 0)), "2.0.0");
  EXPECT_EQ(MakeVersionText(VersionedApp(10, 4, 123)), "10.4.123");
}

class Start : public ::testing::Test {
 protected:
  MemoryWindow window;
  RecordingMessageBoxes messages{window};
  InMemoryApp app;
};

TEST_F(Start, AloneItReturnsWithoutAWord) {
  CheckPrevInstance(app, messages);
  EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(Start, BesideAnEarlierInstanceItSaysSoAndEnds) {
  app.SetPrevInstance(true);
  EXPECT_THROW(CheckPrevInstance(app, messages), ProcessEnded);
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0].text, "本アプリケーションは既に起動されています。");
  EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(messages.Shown()[0].title, "shotcalc");
}

// Each test gets a runtime folder of its own, as every user has one.
class Lock : public Start {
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

  QTemporaryDir root;
  QString runtime;
  std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(Lock, TheFirstTakesItInTheUsersRuntimeFolderAndASecondIsTurnedAway) {
  InstanceLock first(QStringLiteral("shotcalc"));
  EXPECT_EQ(first.TryAcquire(), InstanceLock::Result::Acquired);
  EXPECT_EQ(QFileInfo(first.FilePath()).absolutePath(), QFileInfo(runtime).absoluteFilePath());
  EXPECT_EQ(RuntimeFiles(), QStringList{QStringLiteral("shotcalc.lock")});

  InstanceLock second(QStringLiteral("shotcalc"));
  EXPECT_EQ(second.TryAcquire(), InstanceLock::Result::HeldByOther);
}

TEST_F(Lock, IsFreeAgainWhenTheFirstEnds) {
  {
    InstanceLock first(QStringLiteral("shotcalc"));
    ASSERT_EQ(first.TryAcquire(), InstanceLock::Result::Acquired);
  }
  InstanceLock next(QStringLiteral("shotcalc"));
  EXPECT_EQ(next.TryAcquire(), InstanceLock::Result::Acquired);
}

TEST_F(Lock, AnotherUsersFolderHasItsOwnLock) {
  InstanceLock mine(QStringLiteral("shotcalc"));
  ASSERT_EQ(mine.TryAcquire(), InstanceLock::Result::Acquired);
  const QString other = root.filePath(QStringLiteral("other"));
  ASSERT_TRUE(QDir().mkdir(other));
  QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Point("XDG_RUNTIME_DIR", other);
  InstanceLock theirs(QStringLiteral("shotcalc"));
  EXPECT_EQ(theirs.TryAcquire(), InstanceLock::Result::Acquired);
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
  EXPECT_EQ(lock.TryAcquire(), InstanceLock::Result::NoUserFolder);
  for (const QString& folder : {temp, root.path(), QStringLiteral("/")}) {
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("shotcalc.lock"))))
        << folder.toStdString();
  }
}

struct LockCase {
  InstanceLock::Result result;
  bool earlierRuns;
  const char* said;  // a part of the message, or null for none
};

class WhatTheLockGave : public Start, public ::testing::WithParamInterface<LockCase> {};

TEST_P(WhatTheLockGave, AnswersAndTellsTheUserWhenTheCheckCannotBeMade) {
  const LockCase& c = GetParam();
  EXPECT_EQ(EarlierInstanceRuns(c.result, messages, "shotcalc"), c.earlierRuns);
  if (c.said == nullptr) {
    EXPECT_TRUE(messages.Shown().empty());
    return;
  }
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_NE(messages.Shown()[0].text.find(c.said), std::string::npos);
  EXPECT_NE(messages.Shown()[0].text.find("このまま起動します。"), std::string::npos);
  EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(messages.Shown()[0].title, "shotcalc");
}

INSTANTIATE_TEST_SUITE_P(
    Results, WhatTheLockGave,
    ::testing::Values(LockCase{InstanceLock::Result::Acquired, false, nullptr},
                      LockCase{InstanceLock::Result::HeldByOther, true, nullptr},
                      LockCase{InstanceLock::Result::NoUserFolder, false,
                               "二重起動を確認できません"},
                      LockCase{InstanceLock::Result::Failed, false, "作成できません"}));

}  // namespace
}  // namespace shotcalc
