// The window tests run in one QApplication on Qt's offscreen platform, unless a platform is
// asked for, with a runtime folder of their own. On Windows they run on the windows platform
// (under wine, on an X server of their own): Qt's offscreen platform has no font database there,
// so the window's texts would have no size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

int main(int argc, char** argv) {
#ifndef Q_OS_WIN
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  }
#endif
  std::unique_ptr<QTemporaryDir> runtimeDir;
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    runtimeDir = std::make_unique<QTemporaryDir>();  // made 0700
    if (runtimeDir->isValid()) qputenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit());
  }

  ::testing::InitGoogleTest(&argc, argv);
  // The quit commands end the process on the spot; their tests run in a child process that
  // starts this program afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");

  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
