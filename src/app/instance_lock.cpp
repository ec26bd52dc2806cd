#include "instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace shotcalc {

QString InstanceLock::PathFor(const QString& name) {
  const QString folder = UserFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(name + QStringLiteral(".lock"));
}

QString InstanceLock::UserFolder() {
#ifdef Q_OS_WIN
  // %TEMP% is per user on Windows.
  return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
  // XDG_RUNTIME_DIR, which Qt checks to be the user's own with mode 0700. Never /tmp: another
  // user could create the file there first and lock us out for good.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

}  // namespace shotcalc
