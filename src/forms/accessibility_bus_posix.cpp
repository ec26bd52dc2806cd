// AT-SPI: Qt's bridge answers the calls of the accessibility bus from the object it registers
// at /org/a11y/atspi/accessible. Two of its answers cost without bound what the caller asks:
//  - GetRangeExtents asks the text for the rectangle of every offset of the range, one by one,
//    so that a range up to the largest int keeps the program busy for good, and a long text
//    of a line edit, whose every rectangle measures the text before it, for seconds;
//  - InsertText first makes the text as long as the length the caller gives, padded with
//    nulls, so that a length of 2^31-1 takes gigabytes before any box can refuse it.
// The guard takes the bridge's place on the bus, answers those two calls from what the text
// holds, and passes every other call on to the bridge.
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "accessibility_bus.h"

namespace shotcalc {

namespace {

const QString kBridgePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kBridgeConnection = QStringLiteral("a11y");  // the name Qt's bridge gives it
const QString kTextInterface = QStringLiteral("org.a11y.atspi.Text");
const QString kEditableTextInterface = QStringLiteral("org.a11y.atspi.EditableText");
constexpr uint kWindowCoordinates = 1;  // ATSPI_COORD_TYPE_WINDOW; the others are the screen's

// The accessible object a call is for: its path ends in the object's id.
QAccessibleInterface* AddressedObject(const QDBusMessage& message) {
  const QString path = message.path();
  if (!path.startsWith(kBridgePath + u'/')) return nullptr;
  bool isNumber = false;
  const QAccessible::Id id = path.mid(kBridgePath.size() + 1).toUInt(&isNumber);
  return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

std::optional<int> IntArgument(const QDBusMessage& message, qsizetype index) {
  const QList<QVariant> arguments = message.arguments();
  if (index >= arguments.size()) return std::nullopt;
  bool isInt = false;
  const int value = arguments.at(index).toInt(&isInt);
  return isInt ? std::optional<int>(value) : std::nullopt;
}

class BridgeGuard final : public QDBusVirtualObject {
 public:
  BridgeGuard(QDBusVirtualObject* bridge, QObject* parent)
      : QDBusVirtualObject(parent), bridge_(bridge) {}

  QString introspect(const QString& path) const override {
    return bridge_ != nullptr ? bridge_->introspect(path) : QString();
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (bridge_ == nullptr) return false;
    if (message.interface() == kTextInterface &&
        message.member() == QLatin1String("GetRangeExtents")) {
      if (AnswerLineRange(message, connection)) return true;
      NarrowRange(message);
    } else if (message.interface() == kEditableTextInterface &&
               message.member() == QLatin1String("InsertText") && PadsWithNulls(message)) {
      // No box takes a null character: the text would be refused. Answered as the bridge
      // answers a refused text.
      return connection.send(message.createReply(true));
    }
    return bridge_->handleMessage(message, connection);
  }

 private:
  // The bridge unites the rectangles of the offsets start to end, -1 standing for the length,
  // and an offset outside the text has none. Its loop counts up to the end inclusive, so an end
  // of the largest int never stops. The range is cut to the text and one offset before it, or
  // to two offsets past its end where it holds none of the text: the answer stays as it was.
  static void NarrowRange(const QDBusMessage& message) {
    const std::optional<int> start = IntArgument(message, 0);
    const std::optional<int> end = IntArgument(message, 1);
    QAccessibleInterface* object = AddressedObject(message);
    if (!start || !end || object == nullptr || object->textInterface() == nullptr) return;
    const qint64 length = object->textInterface()->characterCount();
    const qint64 last = *end == -1 ? length : *end;
    if (last <= *start) return;  // answered at once: no range
    const bool holdsText = last >= 0 && *start < length;
    const qint64 from = holdsText ? std::max<qint64>(*start, -1) : length;
    const qint64 to = holdsText ? std::min<qint64>(last, length) : length + 1;
    QList<QVariant> arguments = message.arguments();
    arguments[0] = static_cast<int>(from);
    arguments[1] = static_cast<int>(to);
    // Copies of a message share its data, so the bridge reads these arguments, and its reply
    // still goes to the caller with the message's sender and serial.
    QDBusMessage narrowed = message;
    narrowed.setArguments(arguments);
  }

  // A line edit's characters stand side by side on one line: the rectangle of a range is that
  // of its first character and its last together, in two calls. Answered as the bridge would.
  static bool AnswerLineRange(const QDBusMessage& message, const QDBusConnection& connection) {
    const std::optional<int> start = IntArgument(message, 0);
    const std::optional<int> end = IntArgument(message, 1);
    const QList<QVariant> arguments = message.arguments();
    QAccessibleInterface* object = AddressedObject(message);
    if (!start || !end || arguments.size() < 3 || object == nullptr ||
        object->textInterface() == nullptr ||
        qobject_cast<QLineEdit*>(object->object()) == nullptr) {
      return false;
    }
    QAccessibleTextInterface* text = object->textInterface();
    const qint64 length = text->characterCount();
    const qint64 last = *end == -1 ? length : *end;
    if (last <= *start) return false;  // the bridge's answer for no range
    const qint64 first = std::max<qint64>(*start, 0);
    const qint64 final = std::min<qint64>(last, length - 1);
    QRect place;  // none: the range holds no character
    if (first <= final) {
      place = text->characterRect(static_cast<int>(first)) |
              text->characterRect(static_cast<int>(final));
    }
    if (arguments.at(2).toUInt() == kWindowCoordinates) {
      if (const QAccessibleInterface* window = WindowOf(object)) {
        place.translate(-window->rect().topLeft());
      }
    }
    return connection.send(
        message.createReply(QList<QVariant>{place.x(), place.y(), place.width(), place.height()}));
  }

  // The window or dialog an object stands in, as the bridge finds it for window coordinates.
  static const QAccessibleInterface* WindowOf(const QAccessibleInterface* object) {
    while (object != nullptr && object->role() != QAccessible::Dialog &&
           object->role() != QAccessible::Window) {
      object = object->parent();
    }
    return object;
  }

  // Whether the bridge would pad the text with nulls to the length asked for.
  static bool PadsWithNulls(const QDBusMessage& message) {
    const std::optional<int> length = IntArgument(message, 2);
    const QList<QVariant> arguments = message.arguments();
    return length && arguments.size() > 1 && *length > arguments.at(1).toString().size();
  }

  QPointer<QDBusVirtualObject> bridge_;
};

// Takes the bridge's place once it is on the bus. True once the guard stands there.
bool PutGuardInPlace() {
  QDBusConnection bus(kBridgeConnection);
  if (!bus.isConnected()) return false;
  static QPointer<BridgeGuard> guard;
  QObject* registered = bus.objectRegisteredAt(kBridgePath);
  if (registered != nullptr && registered == guard) return true;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
  if (bridge == nullptr) return false;
  // The guard lives as long as the bridge it stands for.
  guard = new BridgeGuard(bridge, bridge);
  bus.unregisterObject(kBridgePath);
  if (!bus.registerVirtualObject(kBridgePath, guard, QDBusConnection::SubPath)) {
    delete guard;
    bus.registerVirtualObject(kBridgePath, bridge, QDBusConnection::SubPath);
    return false;
  }
  return true;
}

// Qt turns accessibility on just before its bridge registers on the bus: the guard follows
// once that has happened, in the next turn of the event loop.
class BridgeWatch final : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active || QCoreApplication::instance() == nullptr) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { PutGuardInPlace(); }, Qt::QueuedConnection);
  }
};

}  // namespace

void GuardScreenReaderBus() {
  static BridgeWatch watch;
  static const bool installed = [] {
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive()) watch.accessibilityActiveChanged(true);
    return true;
  }();
  (void)installed;
}

}  // namespace shotcalc
