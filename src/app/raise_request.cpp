#include "raise_request.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace shotcalc {

RequestSoFar JudgeRequest(const QByteArray& got) {
  const QByteArray request(kRaiseRequest, static_cast<qsizetype>(std::strlen(kRaiseRequest)));
  if (got == request) return RequestSoFar::Whole;
  return request.startsWith(got) ? RequestSoFar::Partial : RequestSoFar::Wrong;
}

QString RaiseSocketPath(const QString& lockPath) {
  if (lockPath.isEmpty()) return {};
  const QFileInfo lock(lockPath);
  return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

}  // namespace shotcalc
