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
// Asks whether a copy runs, and raises nothing: a start that could take a lock of its own asks
// it in case a running copy's lock file was removed or replaced while it ran.
inline constexpr char kRunningQuestion[] = "shotcalc: running?\n";
// What the listener answers to either once it has it whole, so that the sender knows it was
// heard and not dropped.
inline constexpr char kHeardAnswer[] = "shotcalc: heard\n";

// What the bytes a connection has sent so far make of it: the start of the request or of the
// question, the whole of one of them, or something else.
enum class RequestSoFar { Partial, Raise, Question, Wrong };
RequestSoFar JudgeRequest(const QByteArray& got);
// The most bytes that a connection may send and still be heard.
qsizetype LongestRequest();

// The socket's place: beside the lock file lockPath ("…/shotcalc.lock" gives
// "…/shotcalc.socket"). Empty for an empty lockPath.
QString RaiseSocketPath(const QString& lockPath);

// Listens at socketPath, replacing what a dead copy left there; only the copy that holds the
// instance lock may. onRaise runs on the GUI thread for each connection that sends exactly
// kRaiseRequest; kRunningQuestion is answered and raises nothing; both are answered with
// kHeardAnswer. Anything else, too much or too slow is dropped without a word. When all
// connections it keeps are taken, the one open longest gives way to the new one: another
// program cannot keep the request out by holding connections open. An empty folder that
// stands at the socket's place for the grace time is taken as left behind and removed.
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

// Sends the request to the copy listening at socketPath, again if it was dropped unheard; gives
// up quietly when none answers within a moment.
void AskToRaise(const QString& socketPath);

// Whether a copy listens at socketPath and answers the question. Where nothing listens yet, it
// keeps asking for up to waitForListenerMs, for a copy that has just taken the lock.
bool RunningCopyAnswers(const QString& socketPath, int waitForListenerMs = 0);

}  // namespace shotcalc
