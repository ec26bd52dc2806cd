// The program's style: the main window built and shown reads no image file and so loads no
// image-format plugin, and every icon it hands out, the deferred extension arrow too, is
// pixel for pixel the platform style's own, but for the message boxes' error and information
// icons, which it draws itself. A process of its own: plugins once loaded stay.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "frm_input.h"
#include "in_memory_form.h"
#include "window_style.h"

namespace shotcalc {
namespace {

// The image-format plugins mapped into this process, from the kernel's list (Linux).
std::string MappedImagePlugins() {
  std::ifstream maps("/proc/self/maps");
  std::string found;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/imageformats/") != std::string::npos)
      found += line.substr(line.find('/')) + "\n";
  }
  return found;
}

QImage Picture(const QIcon& icon, int size, qreal ratio) {
  return icon.pixmap(QSize(size, size), ratio).toImage();
}

// The icon painted into a rectangle of a picture of that ratio, as a tool button paints it.
QImage Painted(const QIcon& icon, int size, qreal ratio) {
  QImage image(QSize(size + 4, size + 2) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(1, 1, size + 2, size));
  return image;
}

class WindowStyleTest : public ::testing::Test {
 protected:
  // The program's style over the style the application chose, as the program sets it.
  static void SetUpTestSuite() { QApplication::setStyle(new WindowStyle(QApplication::style())); }
  static const QStyle& Base() {
    return *static_cast<const QProxyStyle*>(QApplication::style())->baseStyle();
  }
};

TEST_F(WindowStyleTest, TheShownMainWindowLoadsNoImagePlugin) {
#ifndef Q_OS_LINUX
  GTEST_SKIP() << "reads the process's mapped files from /proc";
#endif
  if (!MappedImagePlugins().empty()) {
    GTEST_SKIP() << "another test of this process read an image";
  }
  InMemoryApp app;
  MemoryWindow window;
  RecordingMessageBoxes messages(window);
  ProjectState project;
  project.VersionText = "2.0.0";
  frm_Input form(project, messages, app);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(MappedImagePlugins(), "");

  // The check sees a plugin when one is loaded: the platform style's own arrow loads them all.
  const QIcon arrow = Base().standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  EXPECT_FALSE(arrow.isNull());
  bool installed = false;
  for (const QString& path : QCoreApplication::libraryPaths()) {
    installed =
        installed || !QDir(path + QStringLiteral("/imageformats")).entryList(QDir::Files).isEmpty();
  }
  if (installed) {
    EXPECT_NE(MappedImagePlugins(), "");
  }
}

struct IconRow {
  const char* name;
  QStyle::StandardPixmap icon;
};

void PrintTo(const IconRow& row, std::ostream* os) {
  *os << row.name << " (standard pixmap " << static_cast<int>(row.icon) << ")";
}

class WindowStyleIcons : public WindowStyleTest, public ::testing::WithParamInterface<IconRow> {};

TEST_P(WindowStyleIcons, AreThePlatformStylesOwnPixelForPixel) {
  const QIcon ours = QApplication::style()->standardIcon(GetParam().icon);
  const QIcon theirs = Base().standardIcon(GetParam().icon);
  ASSERT_FALSE(ours.isNull());
  EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
  for (const int size : {8, 12, 16, 20, 32}) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
      EXPECT_EQ(Picture(ours, size, ratio), Picture(theirs, size, ratio))
          << size << " px at " << ratio;
      EXPECT_EQ(Painted(ours, size, ratio), Painted(theirs, size, ratio))
          << size << " px painted at " << ratio;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Icons, WindowStyleIcons,
    // The message boxes' error and information icons are the program's own drawings
    // (message_icon_test.cpp); the rest are the platform style's, the OK button's among them.
    ::testing::Values(IconRow{"MenuBarExtensionArrow", QStyle::SP_ToolBarHorizontalExtensionButton},
                      IconRow{"OkButton", QStyle::SP_DialogOkButton},
                      IconRow{"WarningBox", QStyle::SP_MessageBoxWarning}),
    [](const ::testing::TestParamInfo<IconRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace shotcalc
