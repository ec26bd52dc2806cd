// The socket on which the running copy waits for a refused second start: the one request
// brings the window up, nothing else does, and no client can keep it busy.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "raise_request.h"

namespace shotcalc {
namespace {

class Raise : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    path = RaiseSocketPath(folder.filePath(QStringLiteral("shotcalc.lock")));
  }
  void Listen() {
    listener = std::make_unique<RaiseListener>(path, [this] { ++raised; });
    ASSERT_TRUE(listener->Listening());
  }
  std::unique_ptr<QLocalSocket> Connect() {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    EXPECT_TRUE(socket->waitForConnected(5000));
    return socket;
  }
  // Asks as a refused second start does, from outside the listener's thread, whose event loop
  // runs meanwhile as the running copy's does. (A named pipe, as on Windows, takes the request
  // only once the listener answers the connection.)
  void AskFromElsewhere() {
    std::atomic<bool> done = false;
    std::thread asker([&] {
      AskToRaise(path);
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    asker.join();
  }
  // Lets the listener run for a while, as the program's event loop does.
  static void Run(int ms) { QTest::qWait(ms); }
  static bool ClosedByTheOtherEnd(QLocalSocket& socket, int ms) {
    return QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, ms);
  }

  QTemporaryDir folder;
  QString path;
  std::unique_ptr<RaiseListener> listener;
  int raised = 0;
};

TEST_F(Raise, TheSocketLiesBesideTheLock) {
  EXPECT_EQ(path, folder.filePath(QStringLiteral("shotcalc.socket")));
  EXPECT_EQ(RaiseSocketPath(QString()), QString());
}

TEST_F(Raise, TheRequestBringsTheWindowUpOnceAndAskToRaiseSendsIt) {
  Listen();
  AskFromElsewhere();
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000));
  Run(100);
  EXPECT_EQ(raised, 1);
}

TEST_F(Raise, AskingWhereNobodyListensReturnsQuietly) {
  AskToRaise(path);
  AskToRaise(QString());
  EXPECT_FALSE(QFile::exists(path));
}

struct JunkCase {
  const char* name;
  QByteArray sent;
};

void PrintTo(const JunkCase& c, std::ostream* os) { *os << c.name; }

class Junk : public Raise, public ::testing::WithParamInterface<JunkCase> {};

TEST_P(Junk, IsDroppedWithoutAWord) {
  Listen();
  auto socket = Connect();
  socket->write(GetParam().sent);
  socket->flush();
  EXPECT_TRUE(ClosedByTheOtherEnd(*socket, 5000));
  Run(100);
  EXPECT_EQ(raised, 0);
  // The socket still takes the real request.
  AskFromElsewhere();
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000));
}

const QByteArray kRequest(kRaiseRequest, static_cast<qsizetype>(std::strlen(kRaiseRequest)));

INSTANTIATE_TEST_SUITE_P(Sent, Junk,
                         ::testing::Values(JunkCase{"OtherText", "hello\n"},
                                           JunkCase{"TheRequestAndMore", kRequest + "x"},
                                           JunkCase{"TheRequestTwice", kRequest + kRequest},
                                           JunkCase{"OtherLineEnd", kRequest.chopped(1) + "\r\n"},
                                           JunkCase{"CapitalLetters", kRequest.toUpper()},
                                           JunkCase{"NulBytes", QByteArray(4096, '\0')}),
                         [](const ::testing::TestParamInfo<JunkCase>& info) {
                           return info.param.name;
                         });

TEST_F(Raise, ARequestInPiecesCounts) {
  Listen();
  auto socket = Connect();
  for (char c : kRequest) {
    socket->write(&c, 1);
    socket->flush();
    Run(20);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000));
}

TEST_F(Raise, ASilentConnectionIsClosedAfterTheTimeout) {
  Listen();
  auto socket = Connect();
  socket->write(kRequest.left(3));
  EXPECT_FALSE(ClosedByTheOtherEnd(*socket, RaiseListener::kRequestTimeoutMs / 2));
  EXPECT_TRUE(ClosedByTheOtherEnd(*socket, RaiseListener::kRequestTimeoutMs * 3));
  EXPECT_EQ(raised, 0);
}

// Another program that holds every place open cannot keep a request out: a connection beyond
// the limit takes the place of the one open longest, and no more than the limit are kept.
TEST_F(Raise, AConnectionBeyondTheLimitTakesThePlaceOfTheOneOpenLongest) {
  Listen();
  std::vector<std::unique_ptr<QLocalSocket>> open;
  for (int i = 0; i < RaiseListener::kMaxConnections; ++i) open.push_back(Connect());
  auto extra = Connect();
  extra->write(kRequest);
  extra->flush();
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000));
  EXPECT_TRUE(ClosedByTheOtherEnd(*open[0], 5000));
  EXPECT_TRUE(ClosedByTheOtherEnd(*extra, 5000));  // heard, answered and closed
  // The place the request had is free again; the idle one after that takes the place of the
  // one open longest now. The rest stay open, well within the time they have to send.
  auto idle = Connect();
  auto nextIdle = Connect();
  EXPECT_TRUE(ClosedByTheOtherEnd(*open[1], 5000));
  for (int i = 2; i < RaiseListener::kMaxConnections; ++i) {
    EXPECT_EQ(open[i]->state(), QLocalSocket::ConnectedState) << i;
  }
  EXPECT_EQ(idle->state(), QLocalSocket::ConnectedState);
  EXPECT_EQ(nextIdle->state(), QLocalSocket::ConnectedState);
}

TEST_F(Raise, TheQuestionIsAnsweredAndRaisesNothing) {
  Listen();
  auto socket = Connect();
  socket->write(QByteArray(kRunningQuestion));
  socket->flush();
  QByteArray answer;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        answer += socket->readAll();
        return answer.size() >= static_cast<qsizetype>(std::strlen(kHeardAnswer));
      },
      5000));
  EXPECT_EQ(answer, QByteArray(kHeardAnswer));
  EXPECT_TRUE(ClosedByTheOtherEnd(*socket, 5000));
  Run(100);
  EXPECT_EQ(raised, 0);
}

TEST_F(Raise, WhatADeadCopyLeftAtTheSocketsPlaceIsReplaced) {
  {
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  }
  Listen();
  AskFromElsewhere();
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000));
}

TEST_F(Raise, TheSocketGoesWithTheListener) {
  Listen();
#ifndef Q_OS_WIN
  // Windows's named pipes are no files.
  EXPECT_TRUE(QFile::exists(path));
#endif
  listener.reset();
  EXPECT_FALSE(QFile::exists(path));
  QLocalSocket socket;
  socket.connectToServer(path);
  EXPECT_FALSE(socket.waitForConnected(1000));
}

}  // namespace
}  // namespace shotcalc
