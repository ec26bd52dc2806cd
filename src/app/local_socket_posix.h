// The local (AF_UNIX) stream sockets of the raise request on Linux and other POSIX systems:
// every system call of the request lives in local_socket_posix.cpp. All descriptors are
// non-blocking and closed on exec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shotcalc::local_socket {

// A listening socket and the file it made, so that only that file is ever removed.
struct Listening {
  int fd = -1;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

// Listens at path, open to this user only, in place of whatever file a dead copy left there.
// The socket is made in a private folder beside path and renamed onto it, so it is never made
// through a symlink and never open to others for a moment. fd is -1 when it cannot listen
// (a folder at path, a path too long, no rights).
Listening Listen(const char* path, int backlog);
// Stops listening and removes the socket's file if it is still the one Listen made.
void Stop(Listening& listening, const char* path);

// The next waiting connection, kNoneWaiting when none waits, or kCannotAcceptNow when one waits
// but cannot be taken now (the process out of descriptors, say): the connection stays waiting,
// so the caller must stop watching for a while or it would be told of it again at once. A
// connection from another user (where the system names the peer) is closed and passed over.
inline constexpr int kNoneWaiting = -1;
inline constexpr int kCannotAcceptNow = -2;
int AcceptNext(int listeningFd);

// Reads at most size bytes of what has come: the number read, 0 when nothing has come yet,
// -1 when the peer has closed its end or the connection failed.
long ReadSome(int fd, char* to, std::size_t size);
void Close(int fd);

// Connects to path, sends data and waits for the peer to close; gives up after timeoutMs.
void SendOnce(const char* path, std::string_view data, int timeoutMs);

}  // namespace shotcalc::local_socket
