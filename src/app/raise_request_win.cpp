// The raise request on Windows: Qt's local sockets, which are named pipes there. The POSIX
// systems have raise_request_posix.cpp.
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstring>

#include "raise_request.h"

namespace shotcalc {

namespace {

constexpr int kAskTimeoutMs = 1000;

QByteArray Request() { return QByteArray(kRaiseRequest, std::strlen(kRaiseRequest)); }

}  // namespace

struct RaiseListener::Server : QObject {
  Server(std::function<void()> raise) : onRaise(std::move(raise)) {}
  void Accept();
  void Read(QLocalSocket* socket);

  QLocalServer server{this};
  std::function<void()> onRaise;
  int open = 0;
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
    if (open >= kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++open;
    // One byte more than the request is enough to know that it is not the request.
    socket->setReadBufferSize(static_cast<qint64>(std::strlen(kRaiseRequest)) + 1);
    connect(socket, &QObject::destroyed, this, [this] { --open; });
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
  const RequestSoFar got = JudgeRequest(socket->peek(Request().size() + 1));
  if (got != RequestSoFar::Partial) {
    socket->abort();
    socket->deleteLater();
  }
  if (got == RequestSoFar::Whole) onRaise();
}

void AskToRaise(const QString& socketPath) {
  if (socketPath.isEmpty()) return;
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kAskTimeoutMs)) return;
  socket.write(Request());
  socket.waitForBytesWritten(kAskTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kAskTimeoutMs);
}

}  // namespace shotcalc
