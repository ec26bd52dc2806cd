// The raise request on Linux and other POSIX systems: plain local sockets (local_socket_posix)
// watched by the GUI thread's event loop. Windows has raise_request_win.cpp.
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "local_socket_posix.h"
#include "raise_request.h"

namespace shotcalc {

namespace {

constexpr int kAskTimeoutMs = 1000;
// As many as may wait to be accepted; those beyond the limit are accepted and closed.
constexpr int kBacklog = 50;
// How long the listener looks away when a waiting connection cannot be accepted.
constexpr int kAcceptRetryMs = 500;

std::size_t RequestSize() { return std::strlen(kRaiseRequest); }

// One accepted connection: read until it is the request, something else, or too slow.
class Connection final : public QObject {
 public:
  Connection(int fd, QObject* parent)
      : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Connection::Drop);
    timer_.start(RaiseListener::kRequestTimeoutMs);
  }
  ~Connection() override {
    notifier_.setEnabled(false);
    local_socket::Close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  QSocketNotifier& Notifier() { return notifier_; }

  // Takes what has come; true once the whole request is there. The connection ends with
  // anything but its start.
  bool Read() {
    if (fd_ < 0) return false;
    // One byte more than the request is enough to know that it is not the request.
    char buffer[64];
    const std::size_t room = RequestSize() + 1 - static_cast<std::size_t>(got_.size());
    const long n = local_socket::ReadSome(fd_, buffer, std::min(room, sizeof(buffer)));
    if (n == 0) return false;  // nothing yet
    if (n > 0) got_.append(buffer, static_cast<qsizetype>(n));
    const RequestSoFar so_far = n < 0 ? RequestSoFar::Wrong : JudgeRequest(got_);
    if (so_far != RequestSoFar::Partial) Drop();
    return so_far == RequestSoFar::Whole;
  }

  void Drop() {
    if (fd_ < 0) return;
    notifier_.setEnabled(false);
    timer_.stop();
    local_socket::Close(fd_);
    fd_ = -1;
    deleteLater();
  }

 private:
  int fd_;
  QSocketNotifier notifier_;
  QTimer timer_;
  QByteArray got_;
};

}  // namespace

struct RaiseListener::Server {
  QByteArray path;
  local_socket::Listening socket;
  QSocketNotifier* notifier = nullptr;
  std::function<void()> onRaise;
  int open = 0;
};

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                             QObject* parent)
    : QObject(parent), server_(std::make_unique<Server>()) {
  Server& server = *server_;
  server.onRaise = std::move(onRaise);
  server.path = QFile::encodeName(socketPath);
  if (server.path.isEmpty()) return;
  server.socket = local_socket::Listen(server.path.constData(), kBacklog);
  if (server.socket.fd < 0) return;
  server.notifier = new QSocketNotifier(server.socket.fd, QSocketNotifier::Read, this);
  connect(server.notifier, &QSocketNotifier::activated, this, [this] {
    Server& s = *server_;
    int fd = local_socket::kNoneWaiting;
    while ((fd = local_socket::AcceptNext(s.socket.fd)) >= 0) {
      if (s.open >= kMaxConnections) {
        local_socket::Close(fd);
        continue;
      }
      ++s.open;
      auto* connection = new Connection(fd, this);
      connect(connection, &QObject::destroyed, this, [this] { --server_->open; });
      connect(&connection->Notifier(), &QSocketNotifier::activated, connection, [this, connection] {
        if (connection->Read()) server_->onRaise();
      });
      // What came with the connection.
      if (connection->Read()) s.onRaise();
    }
    if (fd == local_socket::kCannotAcceptNow) {
      // The connection still waits and the notifier would fire again at once: a busy GUI.
      s.notifier->setEnabled(false);
      QTimer::singleShot(kAcceptRetryMs, s.notifier,
                         [notifier = s.notifier] { notifier->setEnabled(true); });
    }
  });
}

RaiseListener::~RaiseListener() {
  delete server_->notifier;
  local_socket::Stop(server_->socket, server_->path.constData());
}

bool RaiseListener::Listening() const { return server_->socket.fd >= 0; }

void AskToRaise(const QString& socketPath) {
  if (socketPath.isEmpty()) return;
  local_socket::SendOnce(QFile::encodeName(socketPath).constData(),
                         std::string_view(kRaiseRequest, RequestSize()), kAskTimeoutMs);
}

}  // namespace shotcalc
