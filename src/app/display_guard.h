// Opening the display without Qt's abort: with no display to connect to, Qt gives up inside
// the QApplication constructor with a fatal message, a hint to reinstall and SIGABRT.
#pragma once

namespace shotcalc {

// The one line said instead, in Japanese and English.
inline constexpr char kNoDisplayLine[] =
    "shotcalc: 画面に接続できません。DISPLAY か WAYLAND_DISPLAY のあるデスクトップで起動してくだ"
    "さい。 / cannot open a window: no display to connect to (start it in a desktop session "
    "with DISPLAY or WAYLAND_DISPLAY).\n";
inline constexpr int kNoDisplayExitCode = 1;

// From its construction until Opened(): Qt's messages are held back, and should Qt give up,
// kNoDisplayLine alone goes to standard error and the process ends with kNoDisplayExitCode.
// Opened() hands the held messages on to standard error and gives Qt's messages back to Qt.
class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  void Opened();
};

}  // namespace shotcalc
