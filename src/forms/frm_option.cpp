#include "frm_option.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

#include "characters.h"
#include "fonts.h"
#include "option_table.h"
#include "qt_controls.h"
#include "twips.h"
#include "widgets.h"
#include "window_palette.h"
#include "window_rules.h"

namespace shotcalc {

namespace {

namespace ol = option_layout;

QRect PlaceOf(const ol::Control& c, int growth = 0) {
  return TwipsRect(c.left, c.top + growth, c.width, c.height);
}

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
  constexpr int growth = ol::Growth();
  resize(Px(ol::kClientWidth), Px(ol::kClientHeight + growth));
  move(Px(ol::kScreenLeft), Px(ol::kScreenTop));

  auto* frame = new FrameBox(this, ToQString(ol::kFrame1.text), font(),
                             palette().color(QPalette::WindowText));
  frame->setObjectName(ToQString(ol::kFrame1.name));
  QRect framePlace = PlaceOf(ol::kFrame1);
  framePlace.setHeight(Px(ol::kFrame1.height + growth));
  frame->setGeometry(framePlace);

  auto* label1 = new Label(frame, PlaceOf(ol::kLabel1), true, Label::Anchor::Left);
  label1->setObjectName(ToQString(ol::kLabel1.name));
  label1->SetForeColor(QColor(ol::kNoteColor.r, ol::kNoteColor.g, ol::kNoteColor.b));
  label1->SetCaption(ToQString(ol::kLabel1.text));
  // A screen reader reads it as one line. Its three parts stay apart as words: Orca reads a
  // dialog's loose labels as it opens only when they have three words or more.
  label1->setAccessibleName(label1->text().replace(u'\n', u' '));

  for (int i = 0; i < kCharacterCount; ++i) {
    const auto row = static_cast<std::size_t>(i);
    const CharacterRow& r = kCharacters[row].row;
    const QString name = ToQString(kCharacters[row].name);
    // At this size only the round mark of the button shows; the name stands beside it.
    auto* option = new OptionButton(QStringLiteral("Option1"), frame);
    option->setObjectName(QStringLiteral("op_ChrSel_%1").arg(i));
    option->setGeometry(TwipsRect(ol::kOptionLeft, r.optionTop, ol::kOptionSize, ol::kOptionSize));
    option->setAccessibleName(name);
    options_[row] = option;

    auto* label =
        new Label(frame, TwipsRect(ol::kNameLeft, r.nameTop, r.nameWidth, ol::kNameHeight), true,
                  Label::Anchor::Left);
    label->setObjectName(QStringLiteral("lab_chrName_%1").arg(i));
    label->SetCaption(name);
    names_[row] = label;
    // A click on the name selects its button, without moving the focus.
    auto* click = new ClickFilter(label);
    connect(click, &ClickFilter::clicked, option, [option] { option->setChecked(true); });
  }
  options_[0]->setChecked(true);
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < options_.size(); ++i)
    group->addButton(options_[i], static_cast<int>(i));

  command1_ = new QPushButton(ToQString(ol::kCommand1.text), this);
  command1_->setObjectName(ToQString(ol::kCommand1.name));
  command1_->setGeometry(PlaceOf(ol::kCommand1, growth));
  PressOnReturn(command1_);
  connect(command1_, &QPushButton::clicked, this, [this] { CloseWithChoice(); });

  // The option group first, then the close button.
  for (std::size_t i = 1; i < options_.size(); ++i) setTabOrder(options_[i - 1], options_[i]);
  setTabOrder(options_.back(), command1_);
  // Only now: Qt leaves a button that takes no focus out of the order it is given.
  KeepSelectedAsTabStop(group);
}

void frm_option::ApplyChrSel() {
  std::int16_t selected = project_.ChrSelNo;  // none checked: the choice stands
  for (int i = 0; i < kCharacterCount; ++i) {
    if (options_[static_cast<std::size_t>(i)]->isChecked()) {
      selected = static_cast<std::int16_t>(i);
      break;
    }
  }
  shotcalc::ApplyChrSel(selected, main_, project_);
}

void frm_option::CloseWithChoice() {
  ApplyChrSel();
  accept();  // hides the window, which stays loaded, and ends the modal showing
}

void frm_option::closeEvent(QCloseEvent* event) { AcceptOnlySessionClose(event); }

}  // namespace shotcalc
