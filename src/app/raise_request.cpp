#include "raise_request.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstring>

namespace shotcalc {

namespace {

constexpr int kAskTimeoutMs = 1000;

QByteArray Request() { return QByteArray(kRaiseRequest, std::strlen(kRaiseRequest)); }

}  // namespace

QString RaiseSocketPath(const QString& lockPath) {
  if (lockPath.isEmpty()) return {};
  const QFileInfo lock(lockPath);
  return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                             QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), onRaise_(std::move(onRaise)) {
  // The folder is the user's own already; the socket is too.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(kMaxConnections);
  QLocalServer::removeServer(socketPath);
  if (!server_->listen(socketPath)) return;
  connect(server_, &QLocalServer::newConnection, this, &RaiseListener::Accept);
}

RaiseListener::~RaiseListener() { server_->close(); }

bool RaiseListener::Listening() const { return server_->isListening(); }

void RaiseListener::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (open_ >= kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++open_;
    // One byte more than the request is enough to know that it is not the request.
    socket->setReadBufferSize(static_cast<qint64>(std::strlen(kRaiseRequest)) + 1);
    connect(socket, &QObject::destroyed, this, [this] { --open_; });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    Read(socket);  // what came with the connection
  }
}

void RaiseListener::Read(QLocalSocket* socket) {
  const QByteArray request = Request();
  // Nothing is taken out of the socket until the whole request is there.
  const QByteArray got = socket->peek(request.size() + 1);
  const bool whole = got == request;
  if (whole || !request.startsWith(got)) {
    socket->abort();
    socket->deleteLater();
  }
  if (whole) onRaise_();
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
