#include "first_paint.h"

#include <QWidget>

#ifndef Q_OS_WIN
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace shotcalc {

#ifdef Q_OS_WIN

void ReportFirstPaint(QWidget*) {}

#else

namespace {

// The descriptor named by the variable's text: plain decimal digits of an open descriptor.
int DescriptorFrom(const QByteArray& text) {
  if (text.isEmpty()) return -1;
  int fd = -1;
  const char* end = text.constData() + text.size();
  const auto [last, error] = std::from_chars(text.constData(), end, fd);
  if (error != std::errc() || last != end || fd < 0) return -1;
  if (::fcntl(fd, F_GETFD) == -1) return -1;
  return fd;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Watches for the first paint event of the window or of any widget in it: a window that its
// children cover entirely gets none of its own. The paint event arrives before the window is
// drawn and put on the screen; the time is taken in the next turn of the event loop, when all of
// that is done. The watch belongs to the window and goes with it.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget* window, int fd) : QObject(window), window_(window), fd_(fd) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~FirstPaintWatch() override { Close(); }
  FirstPaintWatch(const FirstPaintWatch&) = delete;
  FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(watched);
      if (widget == window_ || window_->isAncestorOf(widget)) {
        painted_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &FirstPaintWatch::Report, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  void Report() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    WriteAll(fd_, std::to_string(ns) + "\n");
    Close();
    deleteLater();
  }

  void Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
  }

  QWidget* window_;
  int fd_;
  bool painted_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget* window) {
  if (window == nullptr || QCoreApplication::instance() == nullptr ||
      !qEnvironmentVariableIsSet(kFirstPaintFdVariable)) {
    return;
  }
  const int fd = DescriptorFrom(qgetenv(kFirstPaintFdVariable));
  qunsetenv(kFirstPaintFdVariable);
  if (fd < 0) return;
  new FirstPaintWatch(window, fd);
}

#endif

}  // namespace shotcalc
