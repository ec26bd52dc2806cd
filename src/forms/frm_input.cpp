#include "frm_input.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "control_lookup.h"
#include "control_table.h"
#include "drawings.h"
#include "fonts.h"
#include "frm_option.h"
#include "result_headings.h"
#include "result_speech.h"
#include "spoken_notice.h"
#include "twips.h"
#include "widgets.h"
#include "window_palette.h"

namespace shotcalc {

namespace {

using layout::Kind;

QColor ColorOf(std::int32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont FontOf(const layout::Font& font) { return WindowFont(font.points, font.bold, font.italic); }

// Qt's object name of a control: "op_Huukou(3)" becomes "op_Huukou_3".
QString ObjectName(std::string_view name) {
  const int index = layout::IndexOf(name);
  const QString base = ToQString(layout::BaseName(name));
  return index < 0 ? base : base + u'_' + QString::number(index);
}

Label::Anchor AnchorOf(unsigned notes) {
  if ((notes & layout::kCentred) != 0) return Label::Anchor::Centre;
  if ((notes & layout::kRight) != 0) return Label::Anchor::Right;
  return Label::Anchor::Left;
}

// A round option mark needs its indicator's room: a button smaller than that grows sideways
// about its centre and downwards from its top, so the mark is never cut and never runs into
// the arrow or the heading above it.
QRect OptionPlace(const QRect& place, const QSize& hint) {
  const QSize size = place.size().expandedTo(hint);
  const int left = place.left() + (place.width() - size.width()) / 2;
  return {left, place.top(), size.width(), size.height()};
}

// The entry of kResultLabels for that control of the contract.
std::size_t ResultIndex(LabelControl& (InputForm::*control)()) {
  for (std::size_t i = 0; i < std::size(kResultLabels); ++i) {
    if (kResultLabels[i].control == control) return i;
  }
  throw MissingControl("a result label that kResultLabels does not list");
}

template <std::size_t... I>
std::array<QtLabel, sizeof...(I)> QtLabelsOf(const std::array<Label*, sizeof...(I)>& labels,
                                             std::index_sequence<I...> /*each*/) {
  return {QtLabel(labels[I])...};
}

// A control of the layout table, placed in `in`; a frame given no caption colour takes
// `windowText`.
QWidget* MakeControl(const layout::Control& c, QWidget* in, const QColor& windowText) {
  const QRect place = TwipsRect(c.left, c.top, c.width, c.height);
  switch (c.kind) {
    case Kind::Frame: {
      const QColor caption = c.color == layout::kNoColor ? windowText : ColorOf(c.color);
      auto* frame = new FrameBox(in, ToQString(c.text), FontOf(c.font), caption);
      frame->setGeometry(place);
      return frame;
    }
    case Kind::Label: {
      auto* label = new Label(in, place, (c.notes & layout::kAutoSize) != 0, AnchorOf(c.notes));
      if (c.font.points > 0) label->setFont(FontOf(c.font));
      if (c.color != layout::kNoColor) label->SetForeColor(ColorOf(c.color));
      label->SetCaption(ToQString(c.text));
      if (const std::string heading = layout::SpokenHeading(c.name); !heading.empty())
        label->SetSpokenHeading(ToQString(heading));
      return label;
    }
    case Kind::TextBox: {
      auto* box = new NumberBox(in);
      box->setFont(FontOf(c.font));
      if (c.color != layout::kNoColor) box->SetBackColor(ColorOf(c.color));
      box->setGeometry(place);
      return box;
    }
    case Kind::Option: {
      auto* option = new OptionButton(in);
      option->setGeometry(OptionPlace(place, option->sizeHint()));
      option->setChecked((c.notes & layout::kSelected) != 0);
      return option;
    }
    case Kind::CheckBox: {
      auto* box = new CheckButton(ToQString(c.text), in);
      box->setGeometry(place.united(QRect(place.topLeft(), box->sizeHint())));
      return box;
    }
    case Kind::Button: {
      auto* button = new FaceButton(in, ColorOf(c.color));
      button->setGeometry(place);
      return button;
    }
    case Kind::HotSpot: {
      // Nothing drawn, no focus: a spot that a click, its key or a screen reader finds. The
      // part below the client area's edge is cut off.
      auto* spot = new HiddenSpot(in, frm_Input::CharacterWindowKey());
      spot->setGeometry(place);
      return spot;
    }
  }
  throw MissingControl("the control " + std::string(c.name) + " is of no known kind");
}

}  // namespace

frm_Input::frm_Input(ProjectState& project, MessageBoxes& messages, AppObject& app, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      project_(project),
      messages_(messages),
      app_(app),
      w_(BuildWindow()),
      txtUpDown_(w_.txt_UpDown),
      txtForCup_(w_.txt_ForCup),
      txtGerCarry_(w_.txt_GerCarry),
      txtWind_(w_.txt_Wind),
      txtInputKakudo_(w_.txt_InputKakudo),
      opUpDown_({w_.op_UpDown.begin(), w_.op_UpDown.end()}),
      opChr_({w_.op_Chr.begin(), w_.op_Chr.end()}),
      opHuukou_({w_.op_Huukou.begin(), w_.op_Huukou.end()}),
      chkManuHuukou_(w_.chk_ManuHuukou),
      results_(QtLabelsOf(w_.results, std::make_index_sequence<std::size(kResultLabels)>())),
      labChrSel_(w_.lab_ChrSel),
      window_(this),
      module1_(*this, messages, app),
      clubCarry_(*this, project),
      surface_(w_.byName),
      rules_(*this, surface_, module1_, clubCarry_) {
  BuildMenu(w_);
  SetFocusOrder(w_);
  Connect();
  Form_Load();
}

frm_Input::~frm_Input() = default;

QtLabel& frm_Input::Result(LabelControl& (InputForm::*control)()) {
  return results_[ResultIndex(control)];
}

QString frm_Input::ResultText(LabelControl& (InputForm::*control)()) const {
  return w_.results[ResultIndex(control)]->text();
}

QWidget* frm_Input::Control(std::string_view name) const {
  const auto found = w_.byName.find(name);
  return found == w_.byName.end() ? nullptr : found->second;
}

QKeySequence frm_Input::CharacterWindowKey() {
  // Qt's codes of the letter keys are the upper-case letters'.
  return QKeySequence(Qt::ALT | static_cast<Qt::Key>(kCharacterWindowLetter));
}

frm_Input::Widgets frm_Input::BuildWindow() {
  QWidget* client = MakeClientArea();
  Widgets w;
  w.notice = new SpokenNotice(client);
  MakeControls(client, w);
  MakeCells(w);
  FindControls(w);
  NameBoxesByTheirLabels(w);
  GroupOptions(w);
  return w;
}

QWidget* frm_Input::MakeClientArea() {
  // Before any widget exists: a screen reader must never meet Qt's own interfaces for them.
  InstallAccessibility();
  setObjectName(QStringLiteral("frm_Input"));
  setFont(WindowFont(0));
  // The same light colours on every desktop, dark palettes included.
  setPalette(WindowPalette());
  setWindowIcon(WindowIcon());

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(Px(layout::kClientWidth), Px(layout::kClientHeight));
  setCentralWidget(client);
  // Not resizable: the window is as large as its client area and the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  return client;
}

void frm_Input::MakeControls(QWidget* client, Widgets& w) const {
  const QColor windowText = palette().color(QPalette::WindowText);
  for (const layout::Control& c : layout::Controls()) {
    QWidget* in = c.in.empty() ? client : ControlNamed<QWidget>(w.byName, c.in);
    QWidget* made = MakeControl(c, in, windowText);
    made->setObjectName(ObjectName(c.name));
    if (!c.speech.empty() && c.kind != Kind::Label) made->setAccessibleName(ToQString(c.speech));
    if ((c.notes & layout::kHidden) != 0) made->hide();
    w.byName.emplace(std::string(c.name), made);
  }
}

void frm_Input::MakeCells(Widgets& w) {
  QWidget* grid = ControlNamed<QWidget>(w.byName, layout::kGridFrame);
  for (const layout::Cell& cell : layout::Cells()) {
    const auto i = static_cast<std::size_t>(cell.index);
    auto* picture = new ArrowPicture(grid, cell.degrees);
    picture->setGeometry(TwipsRect(cell.pictLeft, cell.pictTop, cell.pictWidth, cell.pictHeight));
    picture->setObjectName(ObjectName(ElementName("pict_Huukou", cell.index)));
    picture->setAccessibleName(ToQString(cell.speech));
    w.byName.emplace(ElementName("pict_Huukou", cell.index), picture);
    w.pict_Huukou[i] = picture;

    auto* option = new OptionButton(grid);
    const QRect place =
        TwipsRect(cell.optLeft, cell.optTop, layout::kCellOptionSize, layout::kCellOptionSize);
    option->setGeometry(OptionPlace(place, option->sizeHint()));
    option->setObjectName(ObjectName(ElementName("op_Huukou", cell.index)));
    option->setAccessibleName(ToQString(cell.speech));
    option->setChecked(cell.index == grid::kLeft);
    w.byName.emplace(ElementName("op_Huukou", cell.index), option);
    w.op_Huukou[i] = option;
  }
}

void frm_Input::FindControls(Widgets& w) {
  const auto& n = w.byName;
  w.txt_UpDown = ControlNamed<NumberBox>(n, "txt_UpDown");
  w.txt_ForCup = ControlNamed<NumberBox>(n, "txt_ForCup");
  w.txt_GerCarry = ControlNamed<NumberBox>(n, "txt_GerCarry");
  w.txt_Wind = ControlNamed<NumberBox>(n, "txt_Wind");
  w.txt_InputKakudo = ControlNamed<NumberBox>(n, "txt_InputKakudo");
  for (std::size_t i = 0; i < w.op_UpDown.size(); ++i) {
    w.op_UpDown[i] = ControlNamed<OptionButton>(n, ElementName("op_UpDown", static_cast<int>(i)));
    w.lab_UpDown[i] = ControlNamed<Label>(n, ElementName("lab_UpDown", static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < w.op_Chr.size(); ++i) {
    w.op_Chr[i] = ControlNamed<OptionButton>(n, ElementName("op_Chr", static_cast<int>(i)));
    w.lab_ChrDandou[i] = ControlNamed<Label>(n, ElementName("lab_ChrDandou", static_cast<int>(i)));
  }
  w.columnHeadings = {ControlNamed<Label>(n, "Label2"), ControlNamed<Label>(n, "Label3"),
                      ControlNamed<Label>(n, "Label4"), ControlNamed<Label>(n, "Label5")};
  w.chk_ManuHuukou = ControlNamed<CheckButton>(n, "chk_ManuHuukou");
  for (std::size_t i = 0; i < w.results.size(); ++i) {
    w.results[i] = ControlNamed<Label>(n, kResultLabels[i].name);
  }
  w.lab_ChrSel = ControlNamed<Label>(n, kChrSelLabel.name);
  w.Command1 = ControlNamed<QPushButton>(n, "Command1");
  w.Command2 = ControlNamed<QPushButton>(n, "Command2");
  w.Command3 = ControlNamed<QPushButton>(n, "Command3");
  w.btn_option = ControlNamed<HiddenSpot>(n, "btn_option");
}

void frm_Input::NameBoxesByTheirLabels(const Widgets& w) {
  const auto& n = w.byName;
  // A screen reader names each box by its label, and the label by the box's purpose alone,
  // without the colon and blanks that follow it on the screen.
  for (const Buddy& buddy : kBuddies) {
    auto* label = ControlNamed<Label>(n, buddy.label);
    auto* box = ControlNamed<QWidget>(n, buddy.box);
    label->setBuddy(box);
    label->setAccessibleName(box->accessibleName());
  }
  // The height's two options stand in no frame of their own: the height label names them.
  for (OptionButton* option : w.op_UpDown) option->SetGroupLabel(ControlNamed<Label>(n, "Label10"));
}

void frm_Input::GroupOptions(Widgets& w) {
  // Each array is one group; the groups stand in different frames.
  const auto group = [this](auto& buttons) {
    auto* g = new QButtonGroup(this);
    for (std::size_t i = 0; i < buttons.size(); ++i) g->addButton(buttons[i], static_cast<int>(i));
  };
  group(w.op_UpDown);
  group(w.op_Chr);
  group(w.op_Huukou);
}

void frm_Input::BuildMenu(Widgets& w) {
  QMenuBar* bar = menuBar();
  QMenu* menu = bar->addMenu(ToQString(kMenuCaption));
  menu->setObjectName(QStringLiteral("MenuBar"));
  // A menu opens as a window of its own and does not inherit the window's font and colours.
  menu->setFont(font());
  menu->setPalette(palette());
  const auto [version, quit] = kMenuItems;
  w.Version = menu->addAction(ToQString(version.caption));
  w.Version->setObjectName(ToQString(version.name));
  menu->addSeparator()->setObjectName(QStringLiteral("MenuLine"));
  w.Quit = menu->addAction(ToQString(quit.caption));
  w.Quit->setObjectName(ToQString(quit.name));
}

void frm_Input::SetFocusOrder(const Widgets& w) {
  const std::vector<std::string> order = TabOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(ControlNamed<QWidget>(w.byName, order[i - 1]),
                ControlNamed<QWidget>(w.byName, order[i]));
  }
  // Only now: Qt leaves a button that takes no focus out of the order it is given.
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(w.op_UpDown[0]), static_cast<QAbstractButton*>(w.op_Chr[0]),
        static_cast<QAbstractButton*>(w.op_Huukou[0])}) {
    KeepSelectedAsTabStop(button->group());
  }
}

void frm_Input::Connect() {
  connect(w_.Command1, &QPushButton::clicked, this, [this] {
    resultsWritten_ = false;
    w_.txt_UpDown->setAccessibleDescription({});
    RunTold([this] { rules_.Click("Command1"); });
  });
  // A screen reader hears the results once, as the calculation hands the focus back to the
  // height box: they become the box's description until its text changes.
  for (Label* result : w_.results) {
    connect(result, &Label::captionChanged, this, [this] { resultsWritten_ = true; });
  }
  txtUpDown_.SetBeforeFocus([this] { DescribeResultsAtLanding(); });
  connect(w_.txt_UpDown, &QLineEdit::textChanged, this,
          [this] { w_.txt_UpDown->setAccessibleDescription({}); });
  connect(w_.Command3, &QPushButton::clicked, this,
          [this] { RunTold(ChangeCause::Clear, [this] { rules_.Click("Command3"); }); });
  connect(w_.Command2, &QPushButton::clicked, this, [this] { app_.End(); });
  connect(w_.Quit, &QAction::triggered, this, [this] { app_.End(); });
  connect(w_.Version, &QAction::triggered, this, [this] { Version_Click(); });
  connect(w_.btn_option, &HiddenSpot::clicked, this, [this] { btn_option_Click(); });
  connect(new QShortcut(w_.btn_option->Shortcut(), this), &QShortcut::activated, this,
          [this] { btn_option_Click(); });

  // The clicks, focus landings and mouse releases that the window's rules answer, by the
  // names of the controls.
  for (std::size_t i = 0; i < w_.op_UpDown.size(); ++i) {
    const std::string option = ElementName("op_UpDown", static_cast<int>(i));
    const std::string label = ElementName("lab_UpDown", static_cast<int>(i));
    connect(new ClickFilter(w_.lab_UpDown[i]), &ClickFilter::clicked, this,
            [this, label] { rules_.Click(label); });
    connect(w_.op_UpDown[i], &OptionButton::gotFocus, this,
            [this, option] { RunTold([this, option] { rules_.GotFocus(option); }); });
    connect(w_.op_UpDown[i], &OptionButton::mouseReleased, this,
            [this, option] { RunTold([this, option] { rules_.MouseUp(option); }); });
  }
  for (std::size_t i = 0; i < w_.op_Chr.size(); ++i) {
    const std::string label = ElementName("lab_ChrDandou", static_cast<int>(i));
    connect(new ClickFilter(w_.lab_ChrDandou[i]), &ClickFilter::clicked, this,
            [this, label] { rules_.Click(label); });
  }

  for (NumberBox* box : {w_.txt_Wind, w_.txt_GerCarry}) {
    connect(box, &NumberBox::gotFocus, this,
            [this, box] { RunTold([this, box] { rules_.GotFocus(ToUtf8(box->objectName())); }); });
  }

  // The manual wind-angle mode follows the check box after a mouse release over it and, so
  // that a keyboard user can reach the angle box, after a tick changed with the space bar.
  connect(w_.chk_ManuHuukou, &CheckButton::mouseReleased, this, [this] {
    RunTold(ChangeCause::ModeSwitch, [this] { rules_.MouseUp("chk_ManuHuukou"); });
  });
  connect(w_.chk_ManuHuukou, &CheckButton::toggledByKey, this, [this] { SwitchManuHuukou(); });

  for (std::size_t i = 0; i < w_.op_Huukou.size(); ++i) {
    const std::string option = ElementName("op_Huukou", static_cast<int>(i));
    const std::string picture = ElementName("pict_Huukou", static_cast<int>(i));
    connect(w_.op_Huukou[i], &OptionButton::mouseReleased, this,
            [this, option] { RunTold([this, option] { rules_.MouseUp(option); }); });
    // A cell reached with the arrow keys counts like one chosen with the mouse.
    connect(w_.op_Huukou[i], &OptionButton::selectedByArrowKey, this,
            [this](QAbstractButton* selected) {
              const auto& cells = w_.op_Huukou;
              const auto* found = std::find(cells.begin(), cells.end(), selected);
              if (found != cells.end()) CellRule(static_cast<std::int16_t>(found - cells.begin()));
            });
    connect(new ClickFilter(w_.pict_Huukou[i]), &ClickFilter::clicked, this,
            [this, picture] { RunTold([this, picture] { rules_.Click(picture); }); });
  }
}

void frm_Input::Form_Load() {
  setWindowTitle(ToQString(WindowTitle(app_, project_)));
  labChrSel_.SetCaption("");
  for (const ButtonCaption& c : kButtonCaptions) {
    auto* button = ControlNamed<QPushButton>(w_.byName, c.button);
    button->setText(WithLineBreaks(c.caption));
    button->setAccessibleName(ToQString(SpokenCaption(c.caption)));
  }
  // Nothing to hide here: the layout table starts the manual mode's four controls hidden.

  // Centred on the screen at the first showing, focus in the height box.
  CentreOnScreen();
  w_.txt_UpDown->setFocus(Qt::OtherFocusReason);
}

void frm_Input::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // What the user sees centred is the window with its title bar and border; move() places
  // the frame's corner.
  QRect frame = frameGeometry();
  frame.setSize(frame.size() - size() + sizeHint());
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void frm_Input::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (centred_) return;
  // Only now does the platform know the frame around the window.
  centred_ = true;
  CentreOnScreen();
}

void frm_Input::DescribeResultsAtLanding() {
  if (!resultsWritten_) return;
  resultsWritten_ = false;
  w_.txt_UpDown->setAccessibleDescription(SpokenResults({
      ResultText(&InputForm::lab_AnserPawer),
      ResultText(&InputForm::lab_AnserLR),
      ResultText(&InputForm::lab_AnserMass),
      ResultText(&InputForm::lab_AnserWindLen),
      ResultText(&InputForm::lab_AnserUpDownLen),
      ResultText(&InputForm::lab_deg),
  }));
}

void frm_Input::Version_Click() {
  messages_.MsgBox(VersionMessage(project_), MsgIcon::Information, app_.ExeName());
  ComeBack();
}

void frm_Input::btn_option_Click() {
  // Modal: the main window takes no input until the character window is hidden again.
  if (!frmOption_) frmOption_ = std::make_unique<frm_option>(*this, project_, app_, this);
  // Its choice presets the trajectory class, which is not where the focus comes back to.
  RunTold([this] {
    frmOption_->exec();
    ComeBack();
  });
}

void frm_Input::RunTold(ChangeCause cause, const std::function<void()>& handler) {
  const ShownInputs before = Shown();
  handler();
  const ShownInputs after = Shown();
  // The tick has changed before the switch runs.
  if (cause == ChangeCause::ModeSwitch) NameCellsForMode(after.manualMode);
  for (const QString& phrase : ChangesTold(before, after, cause)) w_.notice->Tell(phrase);
}

ShownInputs frm_Input::Shown() const {
  ShownInputs shown;
  shown.height = w_.txt_UpDown->text();
  shown.carry = w_.txt_GerCarry->text();
  shown.wind = w_.txt_Wind->text();
  shown.angle = w_.txt_InputKakudo->text();
  for (std::size_t i = 0; i < w_.op_Chr.size(); ++i) {
    if (w_.op_Chr[i]->isChecked()) shown.trajectory = w_.lab_ChrDandou[i]->text();
  }
  shown.manualMode = w_.chk_ManuHuukou->isChecked();
  shown.leftCellSelected = w_.op_Huukou[static_cast<std::size_t>(grid::kLeft)]->isChecked();
  shown.angleOpen = w_.txt_InputKakudo->isEnabled();
  shown.resultsShown = std::any_of(w_.results.begin(), w_.results.end(),
                                   [](const Label* result) { return !result->text().isEmpty(); });
  return shown;
}

void frm_Input::ComeBack() {
  // Back to the front with the keyboard, as the closed window leaves it.
  raise();
  activateWindow();
}

void frm_Input::closeEvent(QCloseEvent* event) { AcceptOnlySessionClose(event); }

}  // namespace shotcalc
