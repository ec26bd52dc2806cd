// The program's style: the platform's own, with sharp message-box icons and one image read
// only when it is first drawn.
#pragma once

#include <QProxyStyle>

namespace shotcalc {

// Every control looks exactly as the style below draws it, with two differences. The message
// boxes' error and information icons are drawn as vectors on the screen's own pixels, where
// the styles scale a 32-pixel bitmap up on a high-density screen. And the menu bar's
// extension arrow (shown only when the menu bar is too narrow for its menus, which in the
// fixed-size window it never is) is read from its image file when it is first drawn, not
// when the menu bar is built. Reading it is what makes Qt's image reader load every installed
// image-format plugin, before it tries its own PNG reader.
class WindowStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes over base, the style the application would otherwise use.
  explicit WindowStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  // The message boxes' icons stand at kMessageIconSize, the size at which the styles' 32-pixel
  // bitmaps have always shown (some styles ask for 48 and get the bitmap's 32).
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace shotcalc
