/*
 * Swaps in a Qt message handler that queues formatted lines in file-level state, since a plain
 * function carries none; Opened() restores the previous handler, then prints the queue in order.
 */
#include "display_guard.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace shotcalc {

namespace {

// Only the GUI thread is running while the guard stands.
QtMessageHandler previous = nullptr;
bool guarding = false;
QStringList held;

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayLine, stderr);
    // _Exit flushes no stdio buffers, so this comes first; lines already held are dropped.
    std::fflush(nullptr);
    std::_Exit(kNoDisplayExitCode);
  }
  held.append(qFormatLogMessage(type, context, message));
}

}  // namespace

DisplayGuard::DisplayGuard() {
  guarding = true;
  previous = qInstallMessageHandler(HoldOrGiveUp);
}

DisplayGuard::~DisplayGuard() { Opened(); }

void DisplayGuard::Opened() {
  // The destructor calls this again; a second pass would reinstall previous over any handler set
  // since.
  if (!guarding) return;
  guarding = false;
  qInstallMessageHandler(previous);
  for (const QString& line : held) std::fprintf(stderr, "%s\n", qPrintable(line));
  held.clear();
}

}  // namespace shotcalc
