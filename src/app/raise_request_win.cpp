// The raise request on Windows: Qt's local sockets, which are named pipes there. The POSIX
// systems have raise_request_posix.cpp.
#include <windows.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <vector>

#include "raise_request.h"

namespace shotcalc {

namespace {

constexpr int kAskTimeoutMs = 1000;

QByteArray Bytes(const char* text) { return QByteArray(text, std::strlen(text)); }
QByteArray Request() { return Bytes(kRaiseRequest); }

// Windows lets only the process the user works in bring a window to the front; any other
// gets its taskbar button flashed. The refused start is that process (the user started it and
// closed its box), so it hands the right on to the copy at the pipe's other end.
void LetTheRunningCopyComeToTheFront(const QLocalSocket& socket) {
  ULONG runningCopy = 0;
  const auto pipe = reinterpret_cast<HANDLE>(socket.socketDescriptor());
  if (GetNamedPipeServerProcessId(pipe, &runningCopy)) AllowSetForegroundWindow(runningCopy);
}

}  // namespace

struct RaiseListener::Server : QObject {
  Server(std::function<void()> raise) : onRaise(std::move(raise)) {}
  void Accept();
  void Read(QLocalSocket* socket);

  QLocalServer server{this};
  std::function<void()> onRaise;
  std::vector<QLocalSocket*> open;  // the one open longest first
};

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                             QObject* parent)
    : QObject(parent), server_(std::make_unique<Server>(std::move(onRaise))) {
  QLocalServer& server = server_->server;
  server.setSocketOptions(QLocalServer::UserAccessOption);
  server.setMaxPendingConnections(kMaxConnections);
  QLocalServer::removeServer(socketPath);
  if (!server.listen(socketPath)) return;
  connect(&server, &QLocalServer::newConnection, server_.get(), &Server::Accept);
}

RaiseListener::~RaiseListener() { server_->server.close(); }

bool RaiseListener::Listening() const { return server_->server.isListening(); }

void RaiseListener::Server::Accept() {
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    // A real request comes whole with its connection; one that has waited longest for its
    // request is the likeliest to be idle.
    if (open.size() >= static_cast<std::size_t>(kMaxConnections)) {
      QLocalSocket* oldest = open.front();
      open.erase(open.begin());
      oldest->abort();
      oldest->deleteLater();
    }
    open.push_back(socket);
    // One byte more than the longest request is enough to know that it is none of them.
    socket->setReadBufferSize(static_cast<qint64>(LongestRequest()) + 1);
    connect(socket, &QObject::destroyed, this, [this, socket] {
      open.erase(std::remove(open.begin(), open.end(), socket), open.end());
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    Read(socket);  // what came with the connection
  }
}

void RaiseListener::Server::Read(QLocalSocket* socket) {
  // Nothing is taken out of the socket until the whole request is there.
  const RequestSoFar got = JudgeRequest(socket->peek(LongestRequest() + 1));
  if (got == RequestSoFar::Partial) return;
  // Out of the places of those still to be heard, whatever comes of it.
  open.erase(std::remove(open.begin(), open.end(), socket), open.end());
  if (got == RequestSoFar::Wrong) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  socket->readAll();
  socket->write(Bytes(kHeardAnswer));
  socket->disconnectFromServer();  // after the answer has gone; then disconnected()
  if (got == RequestSoFar::Raise) onRaise();
}

void AskToRaise(const QString& socketPath) {
  if (socketPath.isEmpty()) return;
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kAskTimeoutMs)) return;
  LetTheRunningCopyComeToTheFront(socket);
  socket.write(Request());
  socket.waitForBytesWritten(kAskTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kAskTimeoutMs);
}

bool RunningCopyAnswers(const QString& socketPath, int waitForListenerMs) {
  if (socketPath.isEmpty()) return false;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(kAskTimeoutMs)) {
      socket.write(Bytes(kRunningQuestion));
      QByteArray answer;
      while (answer.size() < Bytes(kHeardAnswer).size() && socket.waitForReadyRead(kAskTimeoutMs)) {
        answer += socket.readAll();
      }
      return answer == Bytes(kHeardAnswer);
    }
    if (waited.elapsed() >= waitForListenerMs) return false;
    QThread::msleep(10);
  }
}

}  // namespace shotcalc
