#include "frm_option.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "fonts.h"
#include "twips.h"
#include "widgets.h"
#include "window_palette.h"

namespace shotcalc {

namespace {

struct Character {
  const char* name;
  int optionTop;  // twips, in Frame1
  int nameTop;
  int nameWidth;
};

// Top to bottom in the window; the index is ChrSelNo.
constexpr Character kCast[frm_option::kCharacters] = {
    {"なし", 1005, 1020, 300},     {"サファイア", 1365, 1380, 780}, {"ディーノ", 1725, 1755, 600},
    {"ティアナ", 2100, 2115, 615}, {"ユキノ", 2460, 2490, 480},     {"キッド", 2835, 2850, 435},
    {"ユミン", 3195, 3225, 450},   {"ジャスミン", 3570, 3585, 750},
};

constexpr Rgb kRed{0xFF, 0x00, 0x00};

// The window as drawn: client area 2010 x 4500, Frame1 1680 x 3510 at 165, 300, the close
// button at 338, 3960.
constexpr int kClientHeight = 4500;
constexpr int kFrameHeight = 3510;
constexpr int kCommandTop = 3960;
// The drawing's frame ends above its last row, which would be cut off and could not be
// clicked: the frame grows to hold it with this much room below, and the close button and
// the window move down by as much.
constexpr int kRowRoomBelow = 90;
constexpr int kOptionSize = 225;
constexpr int kGrowth = std::max(
    0, kCast[frm_option::kCharacters - 1].optionTop + kOptionSize + kRowRoomBelow - kFrameHeight);

}  // namespace

frm_option::frm_option(InputForm& main, ProjectState& project, const AppObject& app,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(main),
      project_(project) {
  setObjectName(QStringLiteral("frm_option"));
  setModal(true);
  setFont(WindowFont(0));
  setPalette(WindowPalette());
  setWindowTitle(QString::fromStdString(app.ExeName()));
  resize(Px(2010), Px(kClientHeight + kGrowth));
  move(Px(4740), Px(3330));

  auto* frame = new FrameBox(this, QStringLiteral("キャラクター選択"), font(),
                             palette().color(QPalette::WindowText));
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(TwipsRect(165, 300, 1680, kFrameHeight + kGrowth));

  auto* label1 = new Label(frame, TwipsRect(75, 300, 495, 180), true, Label::Anchor::Left);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->SetForeColor(QColor(kRed.r, kRed.g, kRed.b));
  label1->SetCaption(QStringLiteral("ビッグナグナムと\nグラスカッターの\nデータを読込"));
  // A screen reader reads it as one line. Its three parts stay apart as words: Orca reads a
  // dialog's loose labels as it opens only when they have three words or more.
  label1->setAccessibleName(label1->text().replace(u'\n', u' '));

  for (int i = 0; i < kCharacters; ++i) {
    const Character& c = kCast[i];
    const QString name = QString::fromUtf8(c.name);
    // At this size only the round mark of the button shows; the name stands beside it.
    auto* option = new OptionButton(QStringLiteral("Option1"), frame);
    option->setObjectName(QStringLiteral("op_ChrSel_%1").arg(i));
    option->setGeometry(TwipsRect(135, c.optionTop, kOptionSize, kOptionSize));
    option->setAccessibleName(name);
    options_[static_cast<std::size_t>(i)] = option;

    auto* label =
        new Label(frame, TwipsRect(435, c.nameTop, c.nameWidth, 180), true, Label::Anchor::Left);
    label->setObjectName(QStringLiteral("lab_chrName_%1").arg(i));
    label->SetCaption(name);
    names_[static_cast<std::size_t>(i)] = label;
    // A click on the name selects its button, without moving the focus.
    auto* click = new ClickFilter(label);
    connect(click, &ClickFilter::clicked, option, [option] { option->setChecked(true); });
  }
  options_[0]->setChecked(true);
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < options_.size(); ++i)
    group->addButton(options_[i], static_cast<int>(i));

  command1_ = new QPushButton(QStringLiteral("閉じる"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(338, kCommandTop + kGrowth, 1335, 435));
  PressOnReturn(command1_);
  connect(command1_, &QPushButton::clicked, this, [this] {
    ApplyChrSel();
    accept();  // hides the window, which stays loaded, and ends the modal showing
  });

  // The option group first, then the close button.
  for (std::size_t i = 1; i < options_.size(); ++i) setTabOrder(options_[i - 1], options_[i]);
  setTabOrder(options_.back(), command1_);
  // Only now: Qt leaves a button that takes no focus out of the order it is given.
  KeepSelectedAsTabStop(group);
}

void frm_option::ApplyChrSel() {
  for (int i = 0; i < kCharacters; ++i) {
    if (options_[static_cast<std::size_t>(i)]->isChecked()) {
      project_.ChrSelNo = static_cast<std::int16_t>(i);
      break;
    }
  }
  const std::int16_t chosen = project_.ChrSelNo;
  if (chosen == 0) {
    main_.lab_ChrSel().SetCaption("");
  } else {
    main_.lab_ChrSel().SetCaption(std::string("( ") + kCast[chosen].name + "選択中 )");
  }
  switch (chosen) {
    case 1:
    case 2:
    case 4:
      main_.op_Chr().Select(2);  // 高
      break;
    case 3:
    case 5:
    case 6:
    case 7:
      main_.op_Chr().Select(1);  // 中
      break;
    default:  // なし leaves the trajectory alone
      break;
  }
}

void frm_option::closeEvent(QCloseEvent* event) { AcceptOnlySessionClose(event); }

}  // namespace shotcalc
