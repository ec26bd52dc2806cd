// The raise request's sockets on Linux and other POSIX systems: the one place of their system
// calls.
#include "local_socket_posix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace shotcalc::local_socket {

namespace {

using Clock = std::chrono::steady_clock;

// How often a start retries a connection that the running copy's full queue turned away.
constexpr auto kConnectRetryPause = std::chrono::milliseconds(10);

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;  // a closed peer is an error, not a SIGPIPE
#else
constexpr int kSendFlags = 0;
#endif

bool Address(const char* path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path, length);
  return true;
}

// fd, made non-blocking and closed on exec; -1, and fd closed, where that fails. For systems
// whose socket() and accept() cannot do it at once.
[[maybe_unused]] int NonBlockingAndCloseOnExec(int fd) {
  if (fd < 0) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
      ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0) {
    return fd;
  }
  ::close(fd);
  return -1;
}

int NewSocket() {
#if defined(SOCK_NONBLOCK) && defined(SOCK_CLOEXEC)
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
#else
  return NonBlockingAndCloseOnExec(::socket(AF_UNIX, SOCK_STREAM, 0));
#endif
}

int AcceptOne(int listeningFd) {
#ifdef __linux__
  return ::accept4(listeningFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
#else
  return NonBlockingAndCloseOnExec(::accept(listeningFd, nullptr, nullptr));
#endif
}

// Whether the peer is this user or root; true where the system does not say who it is, since
// the socket's file is this user's own.
bool PeerIsThisUser(int fd) {
#ifdef SO_PEERCRED
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::geteuid() || peer.uid == 0;
#else
  (void)fd;
  return true;
#endif
}

// Waits until fd is ready for events or the deadline has passed.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool Connect(int fd, const sockaddr_un& address, Clock::time_point deadline) {
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
      return true;
    }
    if (errno == EINPROGRESS) {
      int error = 0;
      socklen_t size = sizeof(error);
      return WaitFor(fd, POLLOUT, deadline) &&
             ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    // EAGAIN: the listening copy's queue is full for the moment.
    if ((errno != EAGAIN && errno != EINTR) || Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kConnectRetryPause);
  }
}

bool SendAll(int fd, std::string_view data, Clock::time_point deadline) {
  while (!data.empty()) {
    const ssize_t sent = ::send(fd, data.data(), data.size(), kSendFlags);
    if (sent > 0) {
      data.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Reads what comes, keeping at most maxAnswer bytes, until the peer closes its end: whether it
// did before the deadline.
bool ReadUntilClosed(int fd, std::string& answer, std::size_t maxAnswer,
                     Clock::time_point deadline) {
  char got[64];
  while (WaitFor(fd, POLLIN, deadline)) {
    const ssize_t n = ::recv(fd, got, sizeof(got), 0);
    if (n > 0) {
      answer.append(got, std::min(static_cast<std::size_t>(n), maxAnswer - answer.size()));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      return true;  // closed, or reset: either way the peer is done
    }
  }
  return false;
}

// The directory part of path with its slash, or "" for a name alone.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

Listening Listen(const char* path, int backlog) {
  // The private folder: made by this call, 0700, for the socket to be made and set to 0600 in
  // before anyone can reach it. Its path is no longer than the socket's, so the socket's own
  // address fits wherever the final one does.
  std::string folder = FolderOf(path) + ".sc.XXXXXX";
  // A socket nobody could connect to is not worth making.
  sockaddr_un reachable{};
  if (!Address(path, reachable)) return {};
  if (::mkdtemp(folder.data()) == nullptr) return {};
  const std::string made = folder + "/s";
  Listening listening;
  sockaddr_un address{};
  struct stat st {};
  const bool ok =
      Address(made.c_str(), address) && (listening.fd = NewSocket()) >= 0 &&
      ::bind(listening.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
      ::chmod(made.c_str(), 0600) == 0 && ::listen(listening.fd, backlog) == 0 &&
      ::lstat(made.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
      // Replaces a file or a symlink itself, never what a symlink points to.
      ::rename(made.c_str(), path) == 0;
  if (!ok) {
    if (listening.fd >= 0) CloseKeepingErrno(listening.fd);
    ::unlink(made.c_str());
    ::rmdir(folder.c_str());
    return {};
  }
  ::rmdir(folder.c_str());
  listening.device = static_cast<std::uint64_t>(st.st_dev);
  listening.inode = static_cast<std::uint64_t>(st.st_ino);
  return listening;
}

void Stop(Listening& listening, const char* path) {
  if (listening.fd < 0) return;
  struct stat st {};
  if (::lstat(path, &st) == 0 && S_ISSOCK(st.st_mode) &&
      static_cast<std::uint64_t>(st.st_dev) == listening.device &&
      static_cast<std::uint64_t>(st.st_ino) == listening.inode) {
    ::unlink(path);
  }
  ::close(listening.fd);
  listening = {};
}

int AcceptNext(int listeningFd) {
  for (;;) {
    const int fd = AcceptOne(listeningFd);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? kNoneWaiting : kCannotAcceptNow;
    }
    if (PeerIsThisUser(fd)) return fd;
    ::close(fd);
  }
}

long ReadSome(int fd, char* to, std::size_t size) {
  for (;;) {
    const ssize_t got = ::recv(fd, to, size, 0);
    if (got > 0) return static_cast<long>(got);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return -1;
  }
}

bool SendNow(int fd, std::string_view data) {
  for (;;) {
    const ssize_t sent = ::send(fd, data.data(), data.size(), kSendFlags | MSG_DONTWAIT);
    if (sent < 0 && errno == EINTR) continue;
    return sent == static_cast<ssize_t>(data.size());
  }
}

void Close(int fd) {
  if (fd >= 0) ::close(fd);
}

Reply Exchange(const char* path, std::string_view data, std::size_t maxAnswer, int timeoutMs) {
  Reply reply;
  sockaddr_un address{};
  struct stat st {};
  // A symlink at the socket's place is not followed: only a socket there is the copy's.
  if (!Address(path, address) || ::lstat(path, &st) != 0 || !S_ISSOCK(st.st_mode)) return reply;
  const int fd = NewSocket();
  if (fd < 0) return reply;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  reply.connected = Connect(fd, address, deadline);
  if (reply.connected && SendAll(fd, data, deadline) && ::shutdown(fd, SHUT_WR) == 0) {
    reply.closed = ReadUntilClosed(fd, reply.answer, maxAnswer, deadline);
  } else if (reply.connected) {
    reply.closed = errno == EPIPE || errno == ECONNRESET;  // dropped before it was all sent
  }
  ::close(fd);
  return reply;
}

std::optional<Folder> FolderAt(const char* path) {
  struct stat st {};
  if (::lstat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return Folder{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                static_cast<long long>(st.st_ctim.tv_sec), static_cast<long>(st.st_ctim.tv_nsec)};
}

bool RemoveFolderIfUnchanged(const char* path, const Folder& seen) {
  // rmdir() removes nothing but an empty folder.
  return FolderAt(path) == seen && ::rmdir(path) == 0;
}

bool FolderWithFilesAt(const char* path) {
  if (!FolderAt(path)) return false;
  DIR* folder = ::opendir(path);
  if (folder == nullptr) return false;
  bool any = false;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      any = true;
      break;
    }
  }
  ::closedir(folder);
  return any;
}

}  // namespace shotcalc::local_socket
