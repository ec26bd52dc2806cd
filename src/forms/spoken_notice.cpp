#include "spoken_notice.h"

#include <QEvent>
#include <QTimer>

namespace shotcalc {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("spoken_notice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // No room on the screen: only a screen reader knows it is there.
  setGeometry(0, 0, 0, 0);
  hide();
  window()->installEventFilter(this);
}

void SpokenNotice::Tell(const QString& phrase) {
  if (phrase.isEmpty()) return;
  pending_ << phrase;
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, &SpokenNotice::SayWhenActive);
}

bool SpokenNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window()) return false;
  // What waited for the window is said once the window has told of its activation.
  if (event->type() == QEvent::WindowActivate && scheduled_) {
    QTimer::singleShot(0, this, &SpokenNotice::SayWhenActive);
  }
  // Shown again with the window, it would be said again.
  if (event->type() == QEvent::Hide) hide();
  return false;
}

void SpokenNotice::SayWhenActive() {
  if (!scheduled_ || !window()->isActiveWindow()) return;
  Say();
}

void SpokenNotice::Say() {
  const QString notice = pending_.join(u'。');
  pending_.clear();
  scheduled_ = false;
  // Shown anew, so that the screen reader hears of it again.
  hide();
  setAccessibleName(notice);
  show();
  emit said(notice);
}

}  // namespace shotcalc
