// The first-paint report: what the package test and the start-up benchmark read from the
// program through SHOTCALC_FIRST_PAINT_FD.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "first_paint.h"

namespace shotcalc {
namespace {

// Pipe tests of ReportFirstPaint. A test puts the number of a pipe's write end into the
// environment variable, hands over a window, shows it and runs the event loop until the read end
// answers. The order matters: the variable must be set before ReportFirstPaint and the window
// shown after it. Times are taken from the monotonic clock so that they can be compared with the
// reported one. The variable is shared by the whole process, so the fixture clears it around every
// test.
long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Asks for the descriptor's flags, which fails on a closed number and leaves the pipe's contents
// alone. It tells that the number is in use, not by which file.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A window that notes when its own painting ends.
class PaintedWindow : public QWidget {
 public:
  // Overwritten by every paint, so it belongs to the latest one; 0 until the first.
  long long lastPaintEnd = 0;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGreen);
    ++paints;
    lastPaintEnd = MonotonicNs();
  }
};

// A pipe whose read end does not block.
struct Pipe {
  // -1 marks an end that was not opened, which the destructor then skips.
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
      // Without this, Available would hang on an empty pipe whose write end is still open.
      fcntl(read, F_SETFL, O_NONBLOCK);
    }
  }
  ~Pipe() {
    if (read >= 0) close(read);
    // The code under test is expected to close the write end itself, so it may be gone by now.
    if (write >= 0 && IsOpen(write)) close(write);
  }
  // A copy would close the same two descriptor numbers a second time.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  // What has arrived so far; `ended` tells whether every write end is closed.
  std::string Available(bool* ended = nullptr) const {
    std::string got;
    char buffer[256];
    for (;;) {
      // The `::` is needed because the member `read` hides the system call. A positive count is
      // data, 0 means that the pipe is drained and has no writer left, and -1 that it is empty but
      // still has one.
      const ssize_t n = ::read(read, buffer, sizeof buffer);
      if (n > 0) {
        got.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (ended) *ended = n == 0;
      return got;
    }
  }
};

// Runs the event loop until `done` holds or five seconds pass.
template <typename Done>
bool SpinUntil(Done done) {
  // The condition is tested before the first pass, so one that already holds runs no events. The
  // time limit is checked between passes of the event loop.
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A timeout of 0 makes this a look, not a wait. A closed write end counts as readable too, even
// with nothing written, so a true result still needs the text checked, while a false one rules out
// both a report and a close.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

class FirstPaint : public testing::Test {
 protected:
  void SetUp() override { qunsetenv(kFirstPaintFdVariable); }
  void TearDown() override { qunsetenv(kFirstPaintFdVariable); }

  // Writes the plain decimal form, such as "7" for descriptor 7.
  static void Announce(int fd) { qputenv(kFirstPaintFdVariable, QByteArray::number(fd)); }
};

// Encloses the reported time between clock readings: before the window is shown, at the end of its
// painting, and after the report has arrived.
TEST_F(FirstPaint, WritesTheTimeAfterThePaintOnceAndCloses) {
  Pipe pipe;
  ASSERT_GE(pipe.read, 0);
  Announce(pipe.write);
  PaintedWindow window;
  window.resize(200, 100);
  const long long before = MonotonicNs();
  ReportFirstPaint(&window);
  EXPECT_FALSE(qEnvironmentVariableIsSet(kFirstPaintFdVariable))
      << "the descriptor would be handed on to every program started from here";
  window.show();

  ASSERT_TRUE(SpinUntil([&] { return Readable(pipe.read); })) << "no report";
  const long long after = MonotonicNs();
  // Set to true only if the pipe has reached its end, so a report that was written without closing
  // the descriptor fails here.
  bool ended = false;
  const std::string report = pipe.Available(&ended);
  EXPECT_TRUE(ended) << "the descriptor was left open";
  EXPECT_FALSE(IsOpen(pipe.write));
  // One digit and the newline at least; back() and substr() below rely on it.
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report.back(), '\n') << report;
  const std::string digits = report.substr(0, report.size() - 1);
  // Checked before the conversion because std::stoll throws on text without a number and would let
  // a sign or leading blanks through.
  ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << report;
  const long long reported = std::stoll(digits);
  EXPECT_GE(window.paints, 1);
  // Taken once the window's painting was done, not when it began.
  EXPECT_GT(reported, before);
  EXPECT_GE(reported, window.lastPaintEnd);
  EXPECT_LE(reported, after);
}

TEST_F(FirstPaint, LaterPaintsWriteNothingIntoTheDescriptorNumberReused) {
  Pipe first;
  Announce(first.write);
  PaintedWindow window;
  ReportFirstPaint(&window);
  window.show();
  ASSERT_TRUE(SpinUntil([&] { return Readable(first.read); }));
  // The rest of the test depends on this number being free, hence an assertion that stops it.
  ASSERT_FALSE(IsOpen(first.write));

  // The number now belongs to another pipe, as it would to any file opened later.
  Pipe second;
  ASSERT_EQ(dup2(second.write, first.write), first.write);
  // Remembered so that the wait below ends on a new paint, not on the one already reported.
  const int paints = window.paints;
  window.update();
  ASSERT_TRUE(SpinUntil([&] { return window.paints > paints; }));
  QCoreApplication::processEvents();
  close(first.write);
  EXPECT_EQ(second.Available(), "");
}

// A window that its children cover completely is not painted itself; its first paint is
// theirs.
TEST_F(FirstPaint, ReportsAWindowCoveredByItsChildren) {
  Pipe pipe;
  Announce(pipe.write);
  QWidget window;
  window.resize(120, 80);
  auto* cover = new PaintedWindow;
  cover->setParent(&window);
  // Promises Qt that the child fills its whole area, so the window beneath needs no painting of
  // its own.
  cover->setAttribute(Qt::WA_OpaquePaintEvent);
  cover->setGeometry(0, 0, 120, 80);
  ReportFirstPaint(&window);
  window.show();
  ASSERT_TRUE(SpinUntil([&] { return Readable(pipe.read); })) << "no report";
  EXPECT_GE(cover->paints, 1);
  EXPECT_GE(std::stoll(pipe.Available()), cover->lastPaintEnd);
}

TEST_F(FirstPaint, OtherWindowsDoNotReport) {
  Pipe pipe;
  Announce(pipe.write);
  PaintedWindow main;
  PaintedWindow other;
  ReportFirstPaint(&main);
  other.show();
  // Waits for a real paint; otherwise the silence checked below would prove nothing.
  ASSERT_TRUE(SpinUntil([&] { return other.paints > 0; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(Readable(pipe.read)) << "reported the paint of another window";
  // The other window's paint must not have used up the report: the main window still delivers it.
  main.show();
  EXPECT_TRUE(SpinUntil([&] { return Readable(pipe.read); }));
}

TEST_F(FirstPaint, AWindowGoneBeforeItsPaintClosesTheDescriptorUnwritten) {
  Pipe pipe;
  Announce(pipe.write);
  {
    // Never shown, so the end of this block destroys it unpainted.
    PaintedWindow window;
    ReportFirstPaint(&window);
  }
  bool ended = false;
  // An empty read alone would also fit a pipe left open, so `ended` has to be true as well.
  EXPECT_EQ(pipe.Available(&ended), "");
  EXPECT_TRUE(ended);
}

TEST_F(FirstPaint, WithoutTheVariableInstallsNothing) {
  Pipe pipe;
  PaintedWindow window;
  ReportFirstPaint(&window);
  // Looks for a helper object attached to the window as its child.
  EXPECT_TRUE(window.children().isEmpty());
  window.show();
  ASSERT_TRUE(SpinUntil([&] { return window.paints > 0; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(Readable(pipe.read));
  EXPECT_TRUE(IsOpen(pipe.write));
}

// Anything but the plain decimal number of an open descriptor is ignored, and no descriptor
// is touched.
struct RefusedValue {
  const char* name;
  const char* text;  // "@" stands for the open write end of the pipe
};

void PrintTo(const RefusedValue& v, std::ostream* os) {
  *os << v.name << ": the variable set to \"" << v.text << '"';
}

// FirstPaint is already a test class, so the parameter comes from the interface alone.
class FirstPaintRefuses : public FirstPaint, public testing::WithParamInterface<RefusedValue> {};

TEST_P(FirstPaintRefuses, TheVariable) {
  Pipe pipe;
  const std::string value = std::string(GetParam().text);
  std::string text = value;
  // "@" stands for the open write end of the pipe.
  if (const auto at = text.find('@'); at != std::string::npos) {
    // With write end 7, "0x@" becomes "0x7" and "@.0" becomes "7.0": the number inside is open, so
    // the value has to be refused for its form.
    text.replace(at, 1, std::to_string(pipe.write));
  }
  // Set directly because Announce can write nothing but a plain number.
  qputenv(kFirstPaintFdVariable, QByteArray::fromStdString(text));
  PaintedWindow window;
  ReportFirstPaint(&window);
  EXPECT_TRUE(window.children().isEmpty()) << text;
  // The variable is removed even when its value is refused.
  EXPECT_FALSE(qEnvironmentVariableIsSet(kFirstPaintFdVariable));
  window.show();
  ASSERT_TRUE(SpinUntil([&] { return window.paints > 0; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(Readable(pipe.read)) << text;
  EXPECT_TRUE(IsOpen(pipe.write)) << text;
}

// The rows with "@" test the form of the text; the last two are well-formed numbers that are
// refused because no such descriptor is open.
INSTANTIATE_TEST_SUITE_P(
    Values, FirstPaintRefuses,
    testing::Values(
        RefusedValue{"empty", ""}, RefusedValue{"letter", "x"}, RefusedValue{"negative", "-1"},
        RefusedValue{"descriptor_then_letter", "@x"}, RefusedValue{"blank_then_descriptor", " @"},
        RefusedValue{"descriptor_then_blank", "@ "}, RefusedValue{"plus_then_descriptor", "+@"},
        RefusedValue{"hexadecimal_descriptor", "0x@"},
        RefusedValue{"descriptor_with_fraction", "@.0"}, RefusedValue{"exponent", "1e3"},
        RefusedValue{"beyond_64_bits", "99999999999999999999"},
        RefusedValue{"largest_int_not_open", "2147483647"}, RefusedValue{"not_open", "900"}),
    [](const testing::TestParamInfo<RefusedValue>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shotcalc

// Written out because widgets need a QApplication that exists before the tests run. GoogleTest
// takes its own options from the command line first.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Headless, also when ctest lists the tests.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
