// A second start that was refused asks the running copy to bring its window to the front,
// through a local socket beside the lock in the user's private runtime folder. The socket takes
// one fixed request and nothing else: no data, no answer.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace shotcalc {

// The whole request, byte for byte.
inline constexpr char kRaiseRequest[] = "shotcalc: raise\n";

// What the bytes a connection has sent so far make of it: the start of the request, the whole
// request, or something else.
enum class RequestSoFar { Partial, Whole, Wrong };
RequestSoFar JudgeRequest(const QByteArray& got);

// The socket's place: beside the lock file lockPath ("…/shotcalc.lock" gives
// "…/shotcalc.socket"). Empty for an empty lockPath.
QString RaiseSocketPath(const QString& lockPath);

// Listens at socketPath, replacing what a dead copy left there; only the copy that holds the
// instance lock may. onRaise runs on the GUI thread for each connection that sends exactly
// kRaiseRequest; anything else, too much or too slow is dropped without a word.
class RaiseListener final : public QObject {
 public:
  RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                QObject* parent = nullptr);
  ~RaiseListener() override;
  RaiseListener(const RaiseListener&) = delete;
  RaiseListener& operator=(const RaiseListener&) = delete;
  bool Listening() const;

  // How long a connection may take to send the request, and how many may be open at once.
  static constexpr int kRequestTimeoutMs = 2000;
  static constexpr int kMaxConnections = 4;

 private:
  struct Server;  // the platform's listening socket and its connections
  std::unique_ptr<Server> server_;
};

// Sends the request to the copy listening at socketPath; gives up quietly when none answers
// within a moment.
void AskToRaise(const QString& socketPath);

}  // namespace shotcalc
