/*
 * Sorts the bytes a connection has sent into request, question, unfinished or wrong, and derives
 * the socket's path from the lock's.
 */
#include "raise_request.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace shotcalc {

namespace {

QByteArray Bytes(const char* text) {
  return QByteArray(text, static_cast<qsizetype>(std::strlen(text)));
}

}  // namespace

RequestSoFar JudgeRequest(const QByteArray& got) {
  const QByteArray raise = Bytes(kRaiseRequest);
  const QByteArray question = Bytes(kRunningQuestion);
  if (got == raise) return RequestSoFar::Raise;
  if (got == question) return RequestSoFar::Question;
  // No bytes yet, or "shotcalc: r", which begins both texts, is Partial; one byte past a whole
  // text is Wrong.
  return raise.startsWith(got) || question.startsWith(got) ? RequestSoFar::Partial
                                                           : RequestSoFar::Wrong;
}

qsizetype LongestRequest() {
  return static_cast<qsizetype>(
      std::max(std::strlen(kRaiseRequest), std::strlen(kRunningQuestion)));
}

QString RaiseSocketPath(const QString& lockPath) {
  if (lockPath.isEmpty()) return {};
  const QFileInfo lock(lockPath);
  // Only the last suffix goes: "a.b.lock" gives "a.b.socket".
  return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

}  // namespace shotcalc
