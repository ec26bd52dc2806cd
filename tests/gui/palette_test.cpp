// Every text of both windows and of a message box stays readable under a dark desktop palette:
// measured on the pixels the real widgets draw, after a request, with the manual angle box
// closed over a typed angle and the character window open.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "frm_option.h"
#include "pixels.h"
#include "qt_controls.h"
#include "widgets.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// A desktop's dark palette: qt6ct's "darker" colour scheme, the colours in role order.
QPalette DarkDesktopPalette() {
  constexpr QRgb kActive[] = {
      0xffffffff, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947, 0xffffffff,
      0xffffffff, 0xffffffff, 0xff3d3d3d, 0xff222020, 0xffe7e4e0, 0xff12608a, 0xfff9f9f9,
      0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff, 0xff3f3f36, 0xffffffff, 0x80ffffff};
  constexpr QRgb kDisabled[] = {
      0xff808080, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947, 0xff808080,
      0xffffffff, 0xff808080, 0xff3d3d3d, 0xff222020, 0xffe7e4e0, 0xff12608a, 0xff808080,
      0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff, 0xff3f3f36, 0xffffffff, 0x80ffffff};
  static_assert(std::size(kActive) == QPalette::NColorRoles);
  QPalette palette;
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    palette.setColor(QPalette::Active, r, QColor::fromRgba(kActive[role]));
    palette.setColor(QPalette::Inactive, r, QColor::fromRgba(kActive[role]));
    palette.setColor(QPalette::Disabled, r, QColor::fromRgba(kDisabled[role]));
  }
  return palette;
}

// The texts whose colours the window's layout gives and that stand below 3:1 on a light face
// themselves: orange "中" and the magenta texts. They must be no harder to read on a dark
// desktop than on a light one.
const std::set<std::string> kLayoutsOwnLowContrast = {"lab_ChrDandou(1)", "Label30", "lab_AnserLR",
                                                      "lab_ChrSel"};
constexpr double kReadable = 3.0;

void ClickOn(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Where a widget draws its text, in the logical pixels of the widget; empty when it shows none.
QRect TextArea(const QWidget* widget) {
  if (!widget->isVisible()) return {};
  if (const auto* frame = qobject_cast<const FrameBox*>(widget)) {
    return {0, 0, widget->width(), QFontMetrics(frame->CaptionFont()).height()};
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    return label->text().isEmpty() ? QRect() : label->rect();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    constexpr int kBevelAndFocus = 5;
    return button->rect().adjusted(kBevelAndFocus, kBevelAndFocus, -kBevelAndFocus,
                                   -kBevelAndFocus);
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  }
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
    constexpr int kFrame = 3;
    return box->text().isEmpty() ? QRect() : box->rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  }
  return {};
}

using Contrasts = std::map<std::string, double>;

// The contrast of every text of `window` and of the windows' widgets named in `names`.
void MeasureTexts(QWidget* window, const std::vector<std::pair<std::string, QWidget*>>& widgets,
                  Contrasts& out) {
  const QImage picture = Drawn(window);
  for (const auto& [name, widget] : widgets) {
    const QRect area = TextArea(widget);
    if (!area.isEmpty()) out[name] = TextContrast(picture, DeviceArea(widget, area));
  }
}

// The main window after a request in the manual mode, the angle box closed over 25; the
// character window open with サファイア chosen; a refusal box. Built under `desktop`.
Contrasts MeasureEverything(const QPalette& desktop) {
  const QPalette before = QApplication::palette();
  QApplication::setPalette(desktop);
  ProjectState project;
  project.VersionText = "2.0.0";
  RecordingMessageBoxes recorded;
  FakeApp app;
  Contrasts measured;
  {
    frm_Input window(project, recorded, app);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto control = [&window](const char* name) { return window.Control(name); };
    qobject_cast<QLineEdit*>(control("txt_UpDown"))->setText(QStringLiteral("10"));
    qobject_cast<QLineEdit*>(control("txt_ForCup"))->setText(QStringLiteral("150"));
    qobject_cast<QLineEdit*>(control("txt_GerCarry"))->setText(QStringLiteral("180"));
    qobject_cast<QLineEdit*>(control("txt_Wind"))->setText(QStringLiteral("4"));
    ClickOn(control("chk_ManuHuukou"));
    ClickOn(control("op_Huukou(1)"));
    qobject_cast<QLineEdit*>(control("txt_InputKakudo"))->setText(QStringLiteral("25"));
    ClickOn(control("op_Huukou(0)"));  // the angle box closes, its angle still shown
    // サファイア chosen in the character window, which names her on the main window.
    frm_option options(window, project, app, &window);
    options.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&options));
    ClickOn(options.lab_chrName(1));
    std::vector<std::pair<std::string, QWidget*>> optionWidgets = {
        {"frm_option Command1", options.Command1()}};
    for (QWidget* child : options.findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(child) != nullptr || qobject_cast<FrameBox*>(child) != nullptr) {
        optionWidgets.emplace_back("frm_option " + ToStd(child->objectName()), child);
      }
    }
    MeasureTexts(&options, optionWidgets, measured);
    ClickOn(options.Command1());

    ClickOn(control("Command1"));
    EXPECT_TRUE(recorded.Empty()) << "the request was refused";
    EXPECT_FALSE(qobject_cast<QLabel*>(control("lab_AnserLR"))->text().isEmpty());
    // No caret and no focus frame over a text.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

    std::vector<std::pair<std::string, QWidget*>> widgets;
    for (const std::string& name : AllControlNames()) {
      widgets.emplace_back(name, control(name.c_str()));
    }
    MeasureTexts(&window, widgets, measured);
    const QRect menuText = window.menuBar()->actionGeometry(window.menuBar()->actions().front());
    measured["menu bar"] = TextContrast(Drawn(&window), DeviceArea(window.menuBar(), menuText));

    // A real message box, measured while it is shown and then closed.
    QtMessageBoxes boxes(&window);
    QTimer::singleShot(0, &window, [&measured] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      if (QTest::qWaitForWindowExposed(box)) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) MeasureTexts(box, {{"message box text", label}}, measured);
        for (QAbstractButton* button : box->buttons()) {
          MeasureTexts(box, {{"message box OK", button}}, measured);
        }
      }
      box->accept();
    });
    boxes.MsgBox("カップまでの距離を入力してください。", MsgIcon::Error, "shotcalc");
  }
  QApplication::setPalette(before);
  return measured;
}

TEST(Palette, EveryTextReadableUnderTheLightAndADarkDesktopPalette) {
  const Contrasts light = MeasureEverything(QApplication::palette());
  const Contrasts dark = MeasureEverything(DarkDesktopPalette());
  // Every kind of text was found and measured.
  for (const char* name :
       {"Label10", "fr_DataInput", "Command1", "txt_UpDown", "txt_InputKakudo", "chk_ManuHuukou",
        "lab_ManKakudo", "lab_AnserPawer", "lab_AnserLR", "lab_ChrSel", "lab_deg", "menu bar",
        "frm_option Command1", "frm_option Label1", "frm_option Frame1", "message box text",
        "message box OK"}) {
    EXPECT_TRUE(light.count(name) == 1 && dark.count(name) == 1) << name << " was not measured";
  }
  EXPECT_EQ(light.size(), dark.size());
  for (const auto& [name, contrast] : light) {
    const double underDark = dark.count(name) != 0 ? dark.at(name) : 0.0;
    if (kLayoutsOwnLowContrast.count(name) != 0) {
      EXPECT_GE(underDark, contrast - 0.05) << name << " is harder to read on the dark desktop";
    } else {
      EXPECT_GE(contrast, kReadable) << name << " on the light desktop";
      EXPECT_GE(underDark, kReadable) << name << " on the dark desktop";
    }
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
