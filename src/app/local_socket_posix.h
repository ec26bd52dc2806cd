// The local (AF_UNIX) stream sockets of the raise request on Linux and other POSIX systems:
// every system call of the request lives in local_socket_posix.cpp. All descriptors are
// non-blocking and closed on exec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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
// through a symlink and never open to others for a moment. The folder's name is short, so
// that any path whose file name has 12 bytes or more and that fits a socket address can be
// listened at. fd is -1 when it cannot listen (a folder at path, a path too long, no rights).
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
// Sends a few bytes without waiting: whether all of them went.
bool SendNow(int fd, std::string_view data);
void Close(int fd);

// What became of one request.
struct Reply {
  bool connected = false;  // a socket at path took the connection
  bool closed = false;     // the peer closed the connection in time
  std::string answer;      // what it sent back before that, at most the size asked for
};
// Connects to the socket at path (itself, never where a symlink there points), sends data and
// collects the answer until the peer closes; gives up after timeoutMs.
Reply Exchange(const char* path, std::string_view data, std::size_t maxAnswer, int timeoutMs);

// A folder at a path, as it stood when looked at.
struct Folder {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  long long changedSeconds = 0;
  long changedNanoseconds = 0;
  bool operator==(const Folder&) const = default;
};
// The folder that stands at path, if a folder does (not through a symlink).
std::optional<Folder> FolderAt(const char* path);
// Removes the folder at path if it is still the one seen, unchanged, and empty.
bool RemoveFolderIfUnchanged(const char* path, const Folder& seen);
// Whether a folder with something in it stands at path: nothing can listen there.
bool FolderWithFilesAt(const char* path);

}  // namespace shotcalc::local_socket
