// The program's style: the platform's own, with one image read only when it is first drawn.
#pragma once

#include <QProxyStyle>

namespace shotcalc {

// Every control looks exactly as the style below draws it. The one difference: the menu
// bar's extension arrow (shown only when the menu bar is too narrow for its menus, which in
// the fixed-size window it never is) is read from its image file when it is first drawn, not
// when the menu bar is built. Reading it is what makes Qt's image reader load every installed
// image-format plugin, before it tries its own PNG reader.
class WindowStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes over base, the style the application would otherwise use.
  explicit WindowStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace shotcalc
