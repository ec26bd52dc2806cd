// The raise request on Linux and other POSIX systems: plain local sockets (local_socket_posix)
// watched by the GUI thread's event loop. Windows has raise_request_win.cpp.
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "instance_lock.h"
#include "local_socket_posix.h"
#include "raise_request.h"

namespace shotcalc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAskTimeoutMs = 1000;
// As many as may wait to be accepted; those beyond the limit are accepted and closed.
constexpr int kBacklog = 50;
// How long the listener looks away when a waiting connection cannot be accepted.
constexpr int kAcceptRetryMs = 500;
// How long a start waits before it asks again, when nothing listened or its connection was
// dropped unheard.
constexpr auto kAskAgainAfter = std::chrono::milliseconds(10);

std::string_view View(const char* text) { return {text, std::strlen(text)}; }

// One accepted connection: read until it is the request or the question, something else, or
// too slow.
class Connection final : public QObject {
 public:
  Connection(int fd, std::function<void(Connection*)> ended, QObject* parent)
      : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read), ended_(std::move(ended)) {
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
  // anything but its start, and after the request or the question is answered.
  bool Read() {
    if (fd_ < 0) return false;
    // One byte more than the longest request is enough to know that it is none of them.
    char buffer[64];
    const std::size_t room =
        static_cast<std::size_t>(LongestRequest() + 1 - std::min(got_.size(), LongestRequest()));
    const long n = local_socket::ReadSome(fd_, buffer, std::min(room, sizeof(buffer)));
    if (n == 0) return false;  // nothing yet
    if (n > 0) got_.append(buffer, static_cast<qsizetype>(n));
    const RequestSoFar so_far = n < 0 ? RequestSoFar::Wrong : JudgeRequest(got_);
    if (so_far == RequestSoFar::Partial) return false;
    if (so_far != RequestSoFar::Wrong) local_socket::SendNow(fd_, View(kHeardAnswer));
    Drop();
    return so_far == RequestSoFar::Raise;
  }

  void Drop() {
    if (fd_ < 0) return;
    notifier_.setEnabled(false);
    timer_.stop();
    local_socket::Close(fd_);
    fd_ = -1;
    ended_(this);
    deleteLater();
  }

 private:
  int fd_;
  QSocketNotifier notifier_;
  QTimer timer_;
  QByteArray got_;
  std::function<void(Connection*)> ended_;
};

// Sends request to the copy listening at path until it answers that it heard it: again when
// its connection was dropped unheard (all the listener's places taken), and where nothing
// listens, again for up to waitForListenerMs.
bool Heard(const QString& path, const char* request, int waitForListenerMs) {
  if (path.isEmpty()) return false;
  const QByteArray name = QFile::encodeName(path);
  const Clock::time_point start = Clock::now();
  const Clock::time_point listenerDeadline = start + std::chrono::milliseconds(waitForListenerMs);
  const Clock::time_point deadline = listenerDeadline + std::chrono::milliseconds(kAskTimeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const local_socket::Reply reply =
        local_socket::Exchange(name.constData(), View(request), std::strlen(kHeardAnswer) + 1,
                               static_cast<int>(std::min<long long>(left, kAskTimeoutMs)));
    if (reply.answer == kHeardAnswer) return true;
    // A copy never listens where a folder with files in it stands.
    const bool askAgain = reply.connected ? reply.closed
                                          : Clock::now() < listenerDeadline &&
                                                !local_socket::FolderWithFilesAt(name.constData());
    if (!askAgain) return false;
    std::this_thread::sleep_for(kAskAgainAfter);
  }
}

}  // namespace

struct RaiseListener::Server {
  // Listens, or where an empty folder stands at the socket's place, removes it once it has
  // stood there unchanged for the grace time and tries once more.
  void Start(RaiseListener* owner, bool mayRemoveAFolder);
  void Accept(RaiseListener* owner);
  void Ended(Connection* connection) {
    open.erase(std::remove(open.begin(), open.end(), connection), open.end());
  }

  QByteArray path;
  local_socket::Listening socket;
  QSocketNotifier* notifier = nullptr;
  std::function<void()> onRaise;
  std::vector<Connection*> open;  // the one open longest first
};

void RaiseListener::Server::Start(RaiseListener* owner, bool mayRemoveAFolder) {
  socket = local_socket::Listen(path.constData(), kBacklog);
  if (socket.fd < 0) {
    const auto folder = local_socket::FolderAt(path.constData());
    if (!mayRemoveAFolder || !folder) return;
    QTimer::singleShot(InstanceLock::kGraceMs, owner, [this, owner, seen = *folder] {
      if (local_socket::RemoveFolderIfUnchanged(path.constData(), seen)) Start(owner, false);
    });
    return;
  }
  notifier = new QSocketNotifier(socket.fd, QSocketNotifier::Read, owner);
  connect(notifier, &QSocketNotifier::activated, owner, [this, owner] { Accept(owner); });
}

void RaiseListener::Server::Accept(RaiseListener* owner) {
  int fd = local_socket::kNoneWaiting;
  while ((fd = local_socket::AcceptNext(socket.fd)) >= 0) {
    // A real request comes whole with its connection; one that has waited longest for its
    // request is the likeliest to be idle.
    if (open.size() >= static_cast<std::size_t>(kMaxConnections)) open.front()->Drop();
    auto* connection = new Connection(
        fd, [this](Connection* ended) { Ended(ended); }, owner);
    open.push_back(connection);
    connect(&connection->Notifier(), &QSocketNotifier::activated, connection, [this, connection] {
      if (connection->Read()) onRaise();
    });
    // What came with the connection.
    if (connection->Read()) onRaise();
  }
  if (fd == local_socket::kCannotAcceptNow) {
    // The connection still waits and the notifier would fire again at once: a busy GUI.
    notifier->setEnabled(false);
    QTimer::singleShot(kAcceptRetryMs, notifier, [n = notifier] { n->setEnabled(true); });
  }
}

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                             QObject* parent)
    : QObject(parent), server_(std::make_unique<Server>()) {
  server_->onRaise = std::move(onRaise);
  server_->path = QFile::encodeName(socketPath);
  if (!server_->path.isEmpty()) server_->Start(this, true);
}

RaiseListener::~RaiseListener() {
  delete server_->notifier;
  local_socket::Stop(server_->socket, server_->path.constData());
}

bool RaiseListener::Listening() const { return server_->socket.fd >= 0; }

void AskToRaise(const QString& socketPath) { Heard(socketPath, kRaiseRequest, 0); }

bool RunningCopyAnswers(const QString& socketPath, int waitForListenerMs) {
  return Heard(socketPath, kRunningQuestion, waitForListenerMs);
}

}  // namespace shotcalc
