// The raise request's socket file on Linux and other POSIX systems: made private and never
// through a symlink, whatever stands at its place, its descriptors kept from child programs,
// and another user's connection not heard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "instance_lock.h"
#include "local_socket_posix.h"
#include "raise_request.h"
#include "start_up.h"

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

// Another program of the same user that holds connections to the socket from a thread of its
// own: idle ones, or slow writers that send the start of the request a byte at a time and
// never finish it. Each connection the listener drops is made anew at once.
class Pesterer {
 public:
  enum class Kind { Idle, SlowWriter };
  Pesterer(const QByteArray& path, int connections, Kind kind)
      : path_(path),
        kind_(kind),
        fds_(static_cast<std::size_t>(connections), -1),
        sent_(fds_.size(), 0) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Pesterer() {
    stop_ = true;
    thread_.join();
    for (const int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
  }
  Pesterer(const Pesterer&) = delete;
  Pesterer& operator=(const Pesterer&) = delete;

  // Connections made so far, the first ones and those made again after a drop.
  int Made() const { return made_; }

 private:
  void Run() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path_.constData(), static_cast<std::size_t>(path_.size()));
    auto lastByte = std::chrono::steady_clock::now();
    while (!stop_) {
      for (std::size_t i = 0; i < fds_.size(); ++i) {
        if (fds_[i] >= 0) continue;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
          ::close(fd);  // the listener's queue is full for the moment
          continue;
        }
        fds_[i] = fd;
        sent_[i] = 0;
        ++made_;
      }
      std::vector<pollfd> watched;
      for (const int fd : fds_) watched.push_back({fd, POLLIN, 0});
      ::poll(watched.data(), watched.size(), 5);
      for (std::size_t i = 0; i < fds_.size(); ++i) {
        if (fds_[i] < 0 || (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        char byte;
        if (::recv(fds_[i], &byte, 1, 0) <= 0) {
          ::close(fds_[i]);
          fds_[i] = -1;
        }
      }
      const auto now = std::chrono::steady_clock::now();
      if (kind_ == Kind::SlowWriter && now - lastByte > std::chrono::milliseconds(50)) {
        lastByte = now;
        // Never the last byte: the request is never whole.
        for (std::size_t i = 0; i < fds_.size(); ++i) {
          if (fds_[i] < 0 || sent_[i] + 1 >= std::strlen(kRaiseRequest)) continue;
          if (::send(fds_[i], kRaiseRequest + sent_[i], 1, MSG_NOSIGNAL) == 1) ++sent_[i];
        }
      }
    }
  }

  QByteArray path_;
  Kind kind_;
  std::vector<int> fds_;
  std::vector<std::size_t> sent_;
  std::atomic<bool> stop_{false};
  std::atomic<int> made_{0};
  std::thread thread_;
};

// Sends the request from a thread of its own while the listener runs, as a refused start does
// from its own process.
bool RaisedWhileTheListenerRuns(const QString& path, const int& raised) {
  const int before = raised;
  std::thread ask([&] { AskToRaise(path); });
  const bool got = QTest::qWaitFor([&] { return raised > before; }, 10000);
  ask.join();
  return got;
}

struct PestererCase {
  const char* name;
  int connections;
  Pesterer::Kind kind;
};

void PrintTo(const PestererCase& c, std::ostream* os) {
  *os << c.connections
      << (c.kind == Pesterer::Kind::Idle ? " idle connections" : " slow writers' connections")
      << ", each made again as soon as it is dropped";
}

class Pestered : public RaiseSocket, public ::testing::WithParamInterface<PestererCase> {};

TEST_P(Pestered, TheRequestStillGetsThrough) {
  Listen();
  ASSERT_TRUE(listener->Listening());
  Pesterer pesterer(name, GetParam().connections, GetParam().kind);
  // Every connection of the pesterer made before the request, so it comes first in the queue.
  ASSERT_TRUE(QTest::qWaitFor([&] { return pesterer.Made() >= GetParam().connections; }, 10000));
  EXPECT_TRUE(RaisedWhileTheListenerRuns(path, raised));
}

INSTANTIATE_TEST_SUITE_P(
    ByAnotherProgram, Pestered,
    ::testing::Values(PestererCase{"FourIdleConnections", RaiseListener::kMaxConnections,
                                   Pesterer::Kind::Idle},
                      PestererCase{"TwentySlowWriters", 20, Pesterer::Kind::SlowWriter}),
    [](const ::testing::TestParamInfo<PestererCase>& info) { return info.param.name; });

// Five hundred connections made just before, all held open and silent.
TEST_F(RaiseSocket, TheRequestGetsThroughAfterAFloodOfConnections) {
  Listen();
  ASSERT_TRUE(listener->Listening());
  constexpr int kFlood = 500;
  std::vector<int> flood;
  std::atomic<bool> done{false};
  std::thread flooder([&] {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (static_cast<int>(flood.size()) < kFlood && std::chrono::steady_clock::now() < deadline) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) break;
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        flood.push_back(fd);
      } else {
        ::close(fd);  // the queue is full: the listener takes some first
        std::this_thread::yield();
      }
    }
    done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
  flooder.join();
  EXPECT_GT(flood.size(), 100u);
  EXPECT_TRUE(RaisedWhileTheListenerRuns(path, raised));
  for (const int fd : flood) ::close(fd);
}

TEST_F(RaiseSocket, AnEmptyFolderAtItsPlaceIsRemovedAfterTheGraceTime) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("shotcalc.socket")));
  Listen();
  // Not at once: a folder may be about to get files in it.
  EXPECT_TRUE(QFileInfo(path).isDir());
  ASSERT_TRUE(QTest::qWaitFor([&] { return listener->Listening(); }, 5000));
  EXPECT_TRUE(IsSocket());
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("shotcalc.socket")});
  EXPECT_TRUE(RaisedWhileTheListenerRuns(path, raised));
}

// A runtime folder deep enough that the socket's path is as long as wanted.
class DeepFolder : public RaiseSocket {
 protected:
  void Deepen(int wanted) {
    const QString tail = QStringLiteral("/shotcalc.socket");
    QString deep = folder.path() + QLatin1Char('/');
    ASSERT_LT(deep.size() + tail.size() + 1, wanted) << "the temporary folder is too deep";
    deep += QString(wanted - deep.size() - tail.size(), QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    path = deep + tail;
    name = QFile::encodeName(path);
    ASSERT_EQ(name.size(), wanted);
  }
  QStringList DeepEntries() const {
    return QDir(QFileInfo(path).path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  static constexpr int kAddressRoom = sizeof(sockaddr_un{}.sun_path);
};

// Long, but no longer than a socket address holds: the listener hears the request.
class LongPath : public DeepFolder, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DeepFolder::SetUp();
    ASSERT_LT(GetParam(), kAddressRoom);
    Deepen(GetParam());
  }
};

// Too long for any socket address: nothing listens, nothing is left behind, and a start learns
// at once that the running copy cannot be reached, so its box can say so.
class TooLongPath : public DeepFolder, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DeepFolder::SetUp();
    ASSERT_GE(GetParam(), kAddressRoom);
    Deepen(GetParam());
  }
};

TEST_P(TooLongPath, NothingListensAndAStartIsToldSo) {
  Listen();
  EXPECT_FALSE(listener->Listening());
  EXPECT_TRUE(DeepEntries().isEmpty());
  EXPECT_FALSE(RunningCopyAnswers(path));
}

// Each case named by the path's length in bytes ("BytesLong/...Listen.../108").
std::string LengthName(const ::testing::TestParamInfo<int>& info) {
  return std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(BytesLong, TooLongPath, ::testing::Values(108, 200), LengthName);

TEST_P(LongPath, StillListensAndHearsTheRequest) {
  Listen();
  ASSERT_TRUE(listener->Listening());
  EXPECT_TRUE(IsSocket());
  EXPECT_EQ(DeepEntries(), QStringList{QStringLiteral("shotcalc.socket")});
  EXPECT_TRUE(RaisedWhileTheListenerRuns(path, raised));
}

// The longest path a socket address holds is one byte shorter than the address's room.
INSTANTIATE_TEST_SUITE_P(BytesLong, LongPath, ::testing::Values(98, 99, 103, 107), LengthName);

// Runs what a start in another process would do in a thread of its own, while the event loop
// of this one serves the listener; what it gave and how long it took.
template <typename Result>
std::pair<Result, std::chrono::milliseconds> WhileTheListenerRuns(std::function<Result()> start) {
  std::optional<Result> result;
  std::atomic<bool> done{false};
  const auto began = std::chrono::steady_clock::now();
  std::thread other([&] {
    result = start();
    done = true;
  });
  // However long it took: the thread is joined in any case, and the times are checked.
  [[maybe_unused]] const bool ended = QTest::qWaitFor([&] { return done.load(); }, 30000);
  other.join();
  return {*result, std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - began)};
}

// The lock and the socket of a copy that runs, in a runtime folder of this test's own.
class RunningCopy : public RaiseSocket {
 protected:
  void SetUp() override {
    RaiseSocket::SetUp();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) savedRuntime = old;
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()).constData(), 1);
    lock = std::make_unique<InstanceLock>(QStringLiteral("shotcalc"));
    ASSERT_EQ(RaiseSocketPath(lock->FilePath()), path);
  }
  void TearDown() override {
    if (savedRuntime) {
      ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  void Run() {
    ASSERT_EQ(lock->TryAcquire(), InstanceLock::Result::Acquired);
    Listen();
    ASSERT_TRUE(listener->Listening());
  }
  QByteArray LockName() const { return QFile::encodeName(lock->FilePath()); }
  // A start of the program beside it, up to its answer to whether an earlier instance runs.
  std::pair<InstanceLock::Result, std::chrono::milliseconds> Start() {
    return WhileTheListenerRuns<InstanceLock::Result>([this] {
      InstanceLock next(QStringLiteral("shotcalc"));
      return TakeInstanceLock(next, path);
    });
  }

  std::unique_ptr<InstanceLock> lock;
  std::optional<std::string> savedRuntime;
};

TEST_F(RunningCopy, ItsLockAloneTurnsTheNextStartAway) {
  Run();
  EXPECT_EQ(Start().first, InstanceLock::Result::HeldByOther);
}

TEST_F(RunningCopy, WhenItHasEndedTheNextStartRuns) {
  Run();
  listener.reset();
  lock->Release();
  EXPECT_EQ(Start().first, InstanceLock::Result::Acquired);
}

// What another program may do to the lock file of a copy while it runs.
struct TamperCase {
  const char* name;
  std::function<void(const QByteArray& lock, const QString& elsewhere)> tamper;
};

void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }

class LockFileOfARunningCopy : public RunningCopy,
                               public ::testing::WithParamInterface<TamperCase> {};

TEST_P(LockFileOfARunningCopy, StillTheNextStartIsTurnedAwayAndTheCopyCanBeRaised) {
  Run();
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  ASSERT_EQ(::unlink(LockName().constData()), 0);
  GetParam().tamper(LockName(), elsewhere.filePath(QStringLiteral("target")));
  EXPECT_EQ(Start().first, InstanceLock::Result::HeldByOther);
  EXPECT_EQ(Start().first, InstanceLock::Result::HeldByOther);  // and the one after it
  EXPECT_TRUE(IsSocket());
  EXPECT_TRUE(RaisedWhileTheListenerRuns(path, raised));
}

INSTANTIATE_TEST_SUITE_P(
    Tampered, LockFileOfARunningCopy,
    ::testing::Values(TamperCase{"Removed", [](const QByteArray&, const QString&) {}},
                      TamperCase{"ReplacedByASymlink",
                                 [](const QByteArray& lock, const QString& elsewhere) {
                                   ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(),
                                                       lock.constData()),
                                             0);
                                 }},
                      TamperCase{"ReplacedByAnEmptyFile",
                                 [](const QByteArray& lock, const QString&) {
                                   const int fd = ::open(lock.constData(),
                                                         O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                                   ASSERT_GE(fd, 0);
                                   ::close(fd);
                                 }},
                      TamperCase{"ReplacedByAFolder",
                                 [](const QByteArray& lock, const QString&) {
                                   ASSERT_EQ(::mkdir(lock.constData(), 0700), 0);
                                 }}),
    [](const ::testing::TestParamInfo<TamperCase>& info) { return info.param.name; });

// Something else that listens at the socket's place while no copy runs, in a thread of its own.
class Impostor {
 public:
  enum class Kind { NeverAccepts, SaysNothing, AnswersSomethingElse, ClosesAtOnce };
  Impostor(const QByteArray& path, Kind kind) : kind_(kind) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    listening_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 8) == 0;
    if (kind_ != Kind::NeverAccepts) thread_ = std::thread([this] { Run(); });
  }
  ~Impostor() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (const int fd : held_) ::close(fd);
    if (fd_ >= 0) ::close(fd_);
  }
  Impostor(const Impostor&) = delete;
  Impostor& operator=(const Impostor&) = delete;
  bool Listening() const { return listening_; }

 private:
  void Run() {
    while (!stop_) {
      pollfd entry{fd_, POLLIN, 0};
      if (::poll(&entry, 1, 10) <= 0) continue;
      const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      if (kind_ == Kind::AnswersSomethingElse) {
        ::send(fd, "yes\n", 4, MSG_NOSIGNAL);
        ::close(fd);
      } else if (kind_ == Kind::ClosesAtOnce) {
        ::close(fd);
      } else {
        held_.push_back(fd);
      }
    }
  }

  Kind kind_;
  int fd_ = -1;
  bool listening_ = false;
  std::vector<int> held_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct ImpostorCase {
  const char* name;
  Impostor::Kind kind;
};

void PrintTo(const ImpostorCase& c, std::ostream* os) { *os << c.name; }

class WhereNoCopyRuns : public RunningCopy, public ::testing::WithParamInterface<ImpostorCase> {};

// The user is never shut out by what listens at the socket's place, and is not kept waiting.
TEST_P(WhereNoCopyRuns, SomethingElseAtTheSocketsPlaceRefusesNoStart) {
  Impostor impostor(name, GetParam().kind);
  ASSERT_TRUE(impostor.Listening());
  const auto [result, took] = Start();
  EXPECT_EQ(result, InstanceLock::Result::Acquired);
  EXPECT_LT(took, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(
    Listening, WhereNoCopyRuns,
    ::testing::Values(ImpostorCase{"NeverAccepts", Impostor::Kind::NeverAccepts},
                      ImpostorCase{"SaysNothing", Impostor::Kind::SaysNothing},
                      ImpostorCase{"AnswersSomethingElse", Impostor::Kind::AnswersSomethingElse},
                      ImpostorCase{"ClosesAtOnce", Impostor::Kind::ClosesAtOnce}),
    [](const ::testing::TestParamInfo<ImpostorCase>& info) { return info.param.name; });

TEST_F(RaiseSocket, ARunningCopyAnswersAndOneThatCannotListenDoesNot) {
  EXPECT_FALSE(RunningCopyAnswers(path));
  Listen();
  ASSERT_TRUE(listener->Listening());
  EXPECT_TRUE(WhileTheListenerRuns<bool>([this] { return RunningCopyAnswers(path); }).first);
  EXPECT_EQ(raised, 0);
  listener.reset();
  // A folder with files in it at the socket's place: the copy cannot listen, and a start that
  // would wait for it to listen does not wait for what cannot come.
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("shotcalc.socket/inside")));
  Listen();
  const auto [answers, took] =
      WhileTheListenerRuns<bool>([this] { return RunningCopyAnswers(path, 10000); });
  EXPECT_FALSE(answers);
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(RaiseSocket, ACopyThatListensAMomentLaterIsWaitedFor) {
  QTimer::singleShot(300, [this] { Listen(); });
  EXPECT_TRUE(WhileTheListenerRuns<bool>([this] { return RunningCopyAnswers(path, 5000); }).first);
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
