// The raise request's socket file on Linux and other POSIX systems: made private and never
// through a symlink, whatever stands at its place, its descriptors kept from child programs,
// and another user's connection not heard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <vector>

#include "local_socket_posix.h"
#include "raise_request.h"

namespace shotcalc {
namespace {

class RaiseSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    path = RaiseSocketPath(folder.filePath(QStringLiteral("shotcalc.lock")));
    name = QFile::encodeName(path);
  }
  void Listen() {
    listener = std::make_unique<RaiseListener>(path, [this] { ++raised; });
  }
  bool RaisedOnRequest() {
    const int before = raised;
    AskToRaise(path);
    return QTest::qWaitFor([&] { return raised > before; }, 5000);
  }
  bool IsSocket(mode_t* mode = nullptr) const {
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return false;
    if (mode != nullptr) *mode = st.st_mode;
    return S_ISSOCK(st.st_mode);
  }
  QStringList Entries() const {
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir folder;
  QString path;
  QByteArray name;
  std::unique_ptr<RaiseListener> listener;
  int raised = 0;
};

TEST_F(RaiseSocket, IsThisUsersOnlyWhateverTheUmask) {
  const mode_t saved = ::umask(0);
  Listen();
  ::umask(saved);
  ASSERT_TRUE(listener->Listening());
  mode_t mode = 0;
  ASSERT_TRUE(IsSocket(&mode));
  EXPECT_EQ(mode & 07777, 0600u);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("shotcalc.socket")});
}

TEST_F(RaiseSocket, ASymlinkAtItsPlaceIsReplacedNotFollowed) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString target = elsewhere.filePath(QStringLiteral("target"));
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me\n");
  }
  ASSERT_TRUE(QFile::link(target, path));
  Listen();
  ASSERT_TRUE(listener->Listening());
  EXPECT_TRUE(IsSocket());
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("keep me\n"));
  EXPECT_TRUE(RaisedOnRequest());
}

TEST_F(RaiseSocket, ADanglingSymlinkMakesNothingWhereItPoints) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString target = elsewhere.filePath(QStringLiteral("made-here"));
  ASSERT_TRUE(QFile::link(target, path));
  Listen();
  ASSERT_TRUE(listener->Listening());
  EXPECT_TRUE(IsSocket());
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(RaiseSocket, AFifoAtItsPlaceIsReplacedWithoutWaitingOnIt) {
  ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
  Listen();
  ASSERT_TRUE(listener->Listening());
  EXPECT_TRUE(IsSocket());
  EXPECT_TRUE(RaisedOnRequest());
}

TEST_F(RaiseSocket, AFolderAtItsPlaceIsLeftAndNothingListens) {
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("shotcalc.socket/inside")));
  Listen();
  EXPECT_FALSE(listener->Listening());
  EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("shotcalc.socket")});  // no private folder left
  AskToRaise(path);
  listener.reset();
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_EQ(raised, 0);
}

TEST_F(RaiseSocket, WhatReplacedItIsNotRemovedOnQuit) {
  Listen();
  ASSERT_TRUE(listener->Listening());
  ASSERT_EQ(::unlink(name.constData()), 0);
  {
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  }
  listener.reset();
  EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(RaiseSocket, ItsDescriptorsAreNonBlockingAndClosedOnExec) {
  local_socket::Listening listening = local_socket::Listen(name.constData(), 4);
  ASSERT_GE(listening.fd, 0);
  const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(client, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  const int accepted = local_socket::AcceptNext(listening.fd);
  ASSERT_GE(accepted, 0);
  for (int fd : {listening.fd, accepted}) {
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
    EXPECT_TRUE(::fcntl(fd, F_GETFL) & O_NONBLOCK) << fd;
  }
  char byte = 0;
  EXPECT_EQ(local_socket::ReadSome(accepted, &byte, 1), 0);  // nothing has come yet
  EXPECT_EQ(local_socket::AcceptNext(listening.fd), local_socket::kNoneWaiting);
  ::close(client);
  EXPECT_EQ(local_socket::ReadSome(accepted, &byte, 1), -1);  // the peer has gone
  local_socket::Close(accepted);
  local_socket::Stop(listening, name.constData());
  EXPECT_FALSE(QFileInfo::exists(path));
}

// Out of descriptors, a waiting connection cannot be accepted and stays waiting. The listener
// must look away for a while instead of being woken for it again and again, and hear the
// request once descriptors are free again.
TEST_F(RaiseSocket, AConnectionThatCannotBeAcceptedNeitherSpinsNorIsLost) {
  Listen();
  ASSERT_TRUE(listener->Listening());
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(client, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  // UndefinedBehaviorSanitizer checks a call on a QSocketNotifier the first time with a pipe,
  // which it cannot open once no descriptor is left, and then reports the notifier as no
  // object. One call made now keeps that first check out of the listener's.
  auto warm = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Write);
  warm->setEnabled(false);
  warm.reset();

  // Every descriptor number below the limit taken: accept() fails with EMFILE. open() takes
  // the lowest free number, so the holes fill first.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  std::vector<int> opened;
  while (opened.empty() || opened.back() < client + 8) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    opened.push_back(fd);
  }
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(opened.back()) + 1;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  ASSERT_EQ(::open("/dev/null", O_RDONLY | O_CLOEXEC), -1);

  timespec before{}, after{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
  QTest::qWait(1000);  // sleeps between turns of the event loop: idle, it costs next to nothing
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
  const double busyMs =
      (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;

  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  for (const int fd : opened) ::close(fd);
  // Woken over and over, the thread would have been busy for most of that second.
  EXPECT_LT(busyMs, 300.0);

  const int before_raised = raised;
  ASSERT_EQ(::send(client, kRaiseRequest, std::strlen(kRaiseRequest), MSG_NOSIGNAL),
            static_cast<ssize_t>(std::strlen(kRaiseRequest)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised > before_raised; }, 5000));
  ::close(client);
}

#ifdef SO_PEERCRED
// Root may open the socket to another user on purpose; the listener still does not hear them.
TEST_F(RaiseSocket, AnotherUsersRequestIsNotHeard) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/bin/python3"))) {
    GTEST_SKIP() << "needs setpriv and /usr/bin/python3";
  }
  Listen();
  ASSERT_TRUE(listener->Listening());
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(name.constData(), 0666), 0);
  // Sends the request as the user nobody and waits for the listener to close the connection.
  const QString script = QStringLiteral(
      "import socket, sys\n"
      "s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)\n"
      "s.settimeout(10)\n"
      "s.connect(sys.argv[1])\n"
      "try:\n"
      "    s.sendall(sys.argv[2].encode())\n"
      "    sys.exit(0 if s.recv(1) == b'' else 3)\n"
      "except ConnectionError:\n"
      "    sys.exit(0)\n");
  QProcess other;
  other.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                        QStringLiteral("-c"), script, path, QString::fromLatin1(kRaiseRequest)});
  ASSERT_TRUE(other.waitForStarted(10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();
  QTest::qWait(100);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(RaisedOnRequest());  // this user still is
}
#endif

}  // namespace
}  // namespace shotcalc

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
