// What a screen reader says of a change that a key made elsewhere in the window than where the
// focus is: the boxes a click emptied, the cells the manual mode hid, a carry filled in.
#pragma once

#include <QStringList>
#include <QWidget>

namespace shotcalc {

// A notification for a screen reader, said each time it is shown with a new text. Orca 43
// reads a notification out whenever it is shown, after what it says of the focus, and keeps it
// in its list of notifications. A changed description or name of the focused control would be
// the other ways, but Qt 6.4 tells of those without the new text, and Orca then says nothing.
// It draws nothing and takes no input: the window looks as it did.
class SpokenNotice final : public QWidget {
  Q_OBJECT
 public:
  explicit SpokenNotice(QWidget* parent);

  // Says `phrase` once everything the current key does has been told: on the next turn of the
  // event loop, and only while the window is active (a closed modal window hands the
  // activation back a little later). Phrases told before then are said as one, in order.
  void Tell(const QString& phrase);
  // The text said last.
  QString Said() const { return accessibleName(); }

 signals:
  void said(const QString& notice);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SayWhenActive();
  void Say();

  QStringList pending_;
  bool scheduled_ = false;
};

}  // namespace shotcalc
