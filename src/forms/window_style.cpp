#include "window_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <memory>
#include <optional>

#include "drawings.h"

namespace shotcalc {

namespace {

// An icon that asks the style for itself at the first use that needs its pictures, and from
// then on is that icon. Its copies share what has been read.
class DeferredIconEngine final : public QIconEngine {
 public:
  // What the style was asked, kept for when the icon is first needed.
  struct Source {
    QPointer<const QStyle> style;
    QStyle::StandardPixmap icon;
    std::optional<QStyleOption> option;
    QPointer<const QWidget> widget;
    QIcon made;
    bool isMade = false;
  };

  explicit DeferredIconEngine(std::shared_ptr<Source> source) : source_(std::move(source)) {}

  // As the style's own icons paint: their picture at the rectangle's size in device pixels,
  // drawn into the whole rectangle.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, Icon().pixmap(rect.size(), ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // At the ratio 1, as an engine's own pixmap() is, whatever the screens' ratio.
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // size is in device pixels here, the icon's pixmap() takes logical ones.
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The style's own extension arrows are never empty; saying so reads nothing.
  bool isNull() override { return source_->isMade && source_->made.isNull(); }
  QString key() const override { return QStringLiteral("shotcalc.deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(source_); }

 private:
  const QIcon& Icon() {
    Source& s = *source_;
    if (!s.isMade) {
      s.isMade = true;
      if (s.style != nullptr) {
        s.made = s.style->standardIcon(s.icon, s.option ? &*s.option : nullptr, s.widget);
      }
    }
    return s.made;
  }

  std::shared_ptr<Source> source_;
};

}  // namespace

WindowStyle::WindowStyle(QStyle* base) : QProxyStyle(base) {}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
  switch (icon) {
    case SP_MessageBoxCritical:
      return MessageIcon(MessageIconKind::Error);
    case SP_MessageBoxInformation:
      return MessageIcon(MessageIconKind::Information);
    case SP_ToolBarHorizontalExtensionButton:
      break;
    default:
      return QProxyStyle::standardIcon(icon, option, widget);
  }
  auto source = std::make_shared<DeferredIconEngine::Source>();
  source->style = baseStyle();
  source->icon = icon;
  if (option != nullptr) source->option = *option;
  source->widget = widget;
  return QIcon(new DeferredIconEngine(std::move(source)));
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  if (metric == PM_MessageBoxIconSize) return kMessageIconSize;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace shotcalc
