// The window as it first appears: its state at load, the place, caption, font, colour and
// alignment of every control of the layout, and captions that fit where they stand.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <cctype>
#include <cmath>

#include "control_table.h"
#include "fonts.h"
#include "widgets.h"
#include "window_fixture.h"

namespace shotcalc::layout {
void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Cell& c, std::ostream* os) { *os << "cell " << c.index; }
}  // namespace shotcalc::layout

namespace shotcalc::gui_test {
namespace {

using layout::Kind;

constexpr double kTwips = layout::kTwipsPerPixel;

QColor Rgb(std::int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// --- the window at load

TEST_F(WindowTest, TitleIsTheProgramNameAndVersion) {
  EXPECT_EQ(ToStd(window_->windowTitle()), "shotcalc     Ver : 2.0.0");
}

TEST_F(WindowTest, ButtonsShowTheirTwoLineTextsOnTheirFaceColours) {
  struct Face {
    const char* name;
    const char* text;
    QColor face;
  };
  const Face faces[] = {
      {"Command1", "計算するだべさ\n(ヨシコ風)", QColor(0xC0, 0xFF, 0xC0)},
      {"Command3", "なにっ！クリアだと\n(ディーノ風)", QColor(0xFF, 0xFF, 0xC0)},
      {"Command2", "あ～ら、も～終了\n(サファイア風)", QColor(0xFF, 0xC0, 0xFF)},
  };
  for (const Face& f : faces) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Text(f.name), f.text);
    EXPECT_EQ(W(f.name)->palette().color(QPalette::Button), f.face);
    // The face is drawn solid in that colour, on every style: beside the text, inside the bevel.
    const QImage drawn = W(f.name)->grab().toImage();
    for (const QPoint at : {QPoint(4, drawn.height() / 2), QPoint(drawn.width() - 5, 4),
                            QPoint(drawn.width() / 2, drawn.height() - 5)}) {
      EXPECT_EQ(QColor(drawn.pixel(at)), f.face) << at.x() << ", " << at.y();
    }
    // No default button: Enter in a box must not press any of them.
    const auto* button = qobject_cast<QPushButton*>(W(f.name));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
}

TEST_F(WindowTest, StartsWithTheLoadSelectionsAndEverythingEmpty) {
  EXPECT_EQ(SelectedIndex("op_UpDown", 2), 0);
  EXPECT_EQ(SelectedIndex("op_Chr", 3), 1);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
  EXPECT_FALSE(Selected("chk_ManuHuukou"));
  for (const char* box :
       {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "txt_InputKakudo"}) {
    EXPECT_EQ(Text(box), "") << box;
  }
  EXPECT_EQ(Results(), std::vector<std::string>(6, ""));
  EXPECT_EQ(Text("lab_ChrSel"), "");
}

TEST_F(WindowTest, StartsWithTheManualModeControlsHiddenAndTheWholeGridShown) {
  for (const char* name : {"lab_ManHuukou", "lab_ManKakudo", "txt_InputKakudo", "lab_ManDo"}) {
    EXPECT_FALSE(W(name)->isVisible()) << name;
  }
  for (const char* name : {"Label2", "Label3", "Label4", "Label5"}) {
    EXPECT_TRUE(W(name)->isVisible()) << name;
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(W(ElementName("pict_Huukou", i))->isVisible()) << i;
    EXPECT_TRUE(W(ElementName("op_Huukou", i))->isVisible()) << i;
  }
}

TEST_F(WindowTest, StartsWithTheFocusInTheHeightBox) {
  EXPECT_EQ(FocusName(), "txt_UpDown");
  EXPECT_EQ(QApplication::activeWindow(), window_.get());
}

TEST_F(WindowTest, ClientAreaIsFixedAt424By515) {
  const QWidget* client = window_->centralWidget();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->size(), QSize(424, 515));
  EXPECT_EQ(client->geometry().top(), window_->menuBar()->geometry().bottom() + 1);
  // Not resizable: the window cannot be made larger or smaller than it is.
  EXPECT_EQ(window_->minimumSize(), window_->size());
  EXPECT_EQ(window_->maximumSize(), window_->size());
  EXPECT_EQ(window_->size(), QSize(424, 515 + window_->menuBar()->height()));
}

TEST_F(WindowTest, HasTitleBarControlMenuAndCloseBoxButNoMinimiseOrMaximise) {
  const Qt::WindowFlags flags = window_->windowFlags();
  // Without CustomizeWindowHint the platform would add its default buttons.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(window_->windowIcon().isNull());
}

TEST_F(WindowTest, IsCentredOnTheScreen) {
  // What the user sees centred is the window with its frame and title bar.
  const QRect screen = window_->screen()->availableGeometry();
  const QRect window = window_->frameGeometry();
  EXPECT_NE(window, window_->geometry()) << "the platform reports no frame";
  EXPECT_LE(std::abs(window.x() + window.width() / 2.0 - (screen.x() + screen.width() / 2.0)), 1);
  EXPECT_LE(std::abs(window.y() + window.height() / 2.0 - (screen.y() + screen.height() / 2.0)), 1);
}

TEST_F(WindowTest, MenuHoldsVersionSeparatorAndQuit) {
  const QList<QAction*> top = window_->menuBar()->actions();
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(ToStd(top[0]->text()), "メニュー(&F)");
  QMenu* menu = top[0]->menu();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(ToStd(items[0]->text()), "バージョン");
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(ToStd(items[2]->text()), "終了(&X)");
}

TEST_F(WindowTest, MenuTextsGetTheWindowFont) {
  QMenu* menu = window_->menuBar()->actions().value(0)->menu();
  ASSERT_NE(menu, nullptr);
  // The menu opens as a window of its own, which does not inherit the main window's font.
  EXPECT_EQ(ToStd(QFontInfo(window_->menuBar()->font()).family()), "IPAPGothic");
  EXPECT_EQ(ToStd(QFontInfo(menu->font()).family()), "IPAPGothic");
}

// --- every control of the layout table

std::string TestName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

// Whether a pixel coordinate is the twips coordinate at 15 twips to the pixel.
::testing::AssertionResult AtTwips(const char* what, int pixels, int twips) {
  if (std::abs(pixels - twips / kTwips) < 1.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " is " << pixels << " px, the layout says "
                                       << twips << " twips (" << twips / kTwips << " px)";
}

class LayoutTest : public WindowTest, public ::testing::WithParamInterface<layout::Control> {};

// Whether an option button stands where the layout places it: its top at the place's top and
// centred across the place's width, however much it grew for its round mark.
::testing::AssertionResult OptionAt(const QRect& g, int left, int top, int width) {
  const double dx = g.x() + g.width() / 2.0 - (left + width / 2.0) / kTwips;
  const double dy = g.y() - top / kTwips;
  if (std::abs(dx) <= 1.0 && std::abs(dy) <= 1.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "off its place by " << dx << ", " << dy << " px";
}

TEST_P(LayoutTest, StandsInItsFrameAtItsPlace) {
  const layout::Control& c = GetParam();
  QWidget* widget = W(c.name);
  const QWidget* frame = c.in.empty() ? window_->centralWidget() : W(c.in);
  ASSERT_EQ(widget->parentWidget(), frame) << "not inside " << (c.in.empty() ? "the client" : c.in);
  const QRect g = widget->geometry();

  switch (c.kind) {
    case Kind::Option:
      // A round mark that needs more room than the layout gives grows sideways about its
      // centre and downwards.
      EXPECT_TRUE(OptionAt(g, c.left, c.top, c.width));
      EXPECT_GE(g.width(), std::floor(c.width / kTwips));
      EXPECT_GE(g.height(), std::floor(c.height / kTwips));
      break;
    case Kind::Label: {
      // An auto-sized label is as large as its text; a fixed one keeps its size unless its
      // text needs more. Either grows from the side its text is aligned to, and is moved in
      // only as far as it must to stay inside its frame.
      const QSize hint = Lab(c.name)->sizeHint();
      const QSize place(qRound(c.width / kTwips), qRound(c.height / kTwips));
      EXPECT_EQ(g.size(), (c.notes & layout::kAutoSize) != 0 ? hint : place.expandedTo(hint));
      EXPECT_TRUE(AtTwips("top", g.top(), c.top));
      double anchorOff = g.left() - c.left / kTwips;
      if ((c.notes & layout::kCentred) != 0) {
        anchorOff = g.left() + g.width() / 2.0 - (c.left + c.width / 2.0) / kTwips;
      } else if ((c.notes & layout::kRight) != 0) {
        anchorOff = g.left() + g.width() - (c.left + c.width) / kTwips;
      }
      const bool movedIn = g.left() == 0 || g.right() == frame->rect().right();
      // A text that came out wider than planned (wine's fonts) moves left only as far as it
      // must to keep off the next text of its row, which it still reaches with its blanks.
      bool madeWay = false;
      if (anchorOff < 0 && (c.notes & (layout::kCentred | layout::kRight)) == 0) {
        for (const QLabel* next :
             frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
          const QRect n = next->geometry();
          const bool sameRow = n.top() <= g.bottom() && g.top() <= n.bottom();
          if (next != widget && sameRow && n.left() > g.left() && g.right() >= n.left()) {
            madeWay = true;
          }
        }
      }
      EXPECT_TRUE(std::abs(anchorOff) <= 1.0 || movedIn || madeWay)
          << "the label's " << ((c.notes & layout::kCentred) != 0 ? "centre" : "edge")
          << " is off its place by " << anchorOff << " px";
      break;
    }
    case Kind::CheckBox:
      // Its caption may need more room than the layout gives; it grows to the right and down.
      EXPECT_TRUE(AtTwips("left", g.left(), c.left));
      EXPECT_TRUE(AtTwips("top", g.top(), c.top));
      EXPECT_TRUE(AtTwips("width", g.width(), c.width) || g.width() == widget->sizeHint().width());
      break;
    default:
      EXPECT_TRUE(AtTwips("left", g.left(), c.left));
      EXPECT_TRUE(AtTwips("top", g.top(), c.top));
      EXPECT_TRUE(AtTwips("width", g.width(), c.width));
      EXPECT_TRUE(AtTwips("height", g.height(), c.height));
      break;
  }

  if (c.name == "btn_option") {
    // Its lower part reaches past the client area's bottom edge and is cut off.
    EXPECT_GT(g.bottom(), frame->rect().bottom());
    EXPECT_TRUE(frame->rect().intersects(g));
  } else {
    EXPECT_TRUE(frame->rect().contains(g))
        << "reaches out of its frame: " << g.x() << "," << g.y() << " " << g.width() << "x"
        << g.height() << " in " << frame->width() << "x" << frame->height();
  }
  EXPECT_EQ(widget->isVisible(), (c.notes & layout::kHidden) == 0);
}

TEST_P(LayoutTest, HasItsCaptionFontAndColour) {
  const layout::Control& c = GetParam();
  QWidget* widget = W(c.name);
  const QString text = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
  QFont font = widget->font();
  QColor color = widget->palette().color(QPalette::WindowText);
  switch (c.kind) {
    case Kind::Frame: {
      const auto* frame = qobject_cast<FrameBox*>(widget);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->Caption(), text);
      font = frame->CaptionFont();
      color = frame->CaptionColor();
      break;
    }
    case Kind::Label:
      EXPECT_EQ(Lab(c.name)->text(), text);
      break;
    case Kind::CheckBox:
      EXPECT_EQ(Button(c.name)->text(), text);
      break;
    case Kind::TextBox:
      color = widget->palette().color(QPalette::Base);
      break;
    case Kind::Button:
      color = widget->palette().color(QPalette::Button);
      break;
    case Kind::Option:
    case Kind::HotSpot:
      return;  // nothing written, nothing coloured
  }
  if (c.color != layout::kNoColor) {
    EXPECT_EQ(color, Rgb(c.color));
  }

  // The family actually drawn, not only the one asked for.
  const QFontInfo drawn(font);
  EXPECT_EQ(ToStd(drawn.family()), "IPAPGothic");
  const double points = c.font.points > 0 ? c.font.points : kDefaultPoints;
  EXPECT_DOUBLE_EQ(font.pointSizeF(), points);
  EXPECT_NEAR(drawn.pointSizeF(), points, 0.01);
  EXPECT_EQ(drawn.bold(), c.font.bold);
  EXPECT_EQ(drawn.italic(), c.font.italic);
}

TEST_P(LayoutTest, AlignsItsText) {
  const layout::Control& c = GetParam();
  Qt::Alignment alignment;
  if (const auto* label = qobject_cast<QLabel*>(W(c.name))) {
    alignment = label->alignment();
  } else if (const auto* box = qobject_cast<QLineEdit*>(W(c.name))) {
    alignment = box->alignment();
  } else {
    return;
  }
  Qt::Alignment expected = Qt::AlignLeft;
  if ((c.notes & layout::kRight) != 0 || c.kind == Kind::TextBox) expected = Qt::AlignRight;
  if ((c.notes & layout::kCentred) != 0) expected = Qt::AlignHCenter;
  EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, expected);
}

TEST_P(LayoutTest, CaptionFitsItsPlace) {
  const layout::Control& c = GetParam();
  QWidget* widget = W(c.name);
  if (c.kind == Kind::Frame) {
    const auto* frame = qobject_cast<FrameBox*>(widget);
    ASSERT_NE(frame, nullptr);
    const int advance = QFontMetrics(frame->CaptionFont()).horizontalAdvance(frame->Caption());
    EXPECT_LT(advance + 8, frame->width());
  } else if (c.kind == Kind::Button || c.kind == Kind::CheckBox || c.kind == Kind::Label) {
    const QSize hint = widget->sizeHint();
    EXPECT_LE(hint.width(), widget->width()) << "caption clipped";
    EXPECT_LE(hint.height(), widget->height()) << "caption clipped";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryControl, LayoutTest,
                         ::testing::ValuesIn(layout::Controls().begin(), layout::Controls().end()),
                         [](const auto& info) { return TestName(info.param.name); });

// --- the direction grid

class GridTest : public WindowTest, public ::testing::WithParamInterface<layout::Cell> {};

TEST_P(GridTest, PictureAndOptionStandAtTheirPlacesInTheDirectionFrame) {
  const layout::Cell& cell = GetParam();
  QWidget* frame = W(layout::kGridFrame);
  QWidget* picture = W(ElementName("pict_Huukou", cell.index));
  QWidget* option = W(ElementName("op_Huukou", cell.index));
  ASSERT_EQ(picture->parentWidget(), frame);
  ASSERT_EQ(option->parentWidget(), frame);

  const QRect p = picture->geometry();
  EXPECT_TRUE(AtTwips("picture left", p.left(), cell.pictLeft));
  EXPECT_TRUE(AtTwips("picture top", p.top(), cell.pictTop));
  EXPECT_TRUE(AtTwips("picture width", p.width(), cell.pictWidth));
  EXPECT_TRUE(AtTwips("picture height", p.height(), cell.pictHeight));
  const auto* arrow = qobject_cast<ArrowPicture*>(picture);
  ASSERT_NE(arrow, nullptr);
  EXPECT_DOUBLE_EQ(arrow->Degrees(), cell.degrees);

  const QRect o = option->geometry();
  EXPECT_TRUE(OptionAt(o, cell.optLeft, cell.optTop, layout::kCellOptionSize));
  EXPECT_TRUE(frame->rect().contains(p));
  EXPECT_TRUE(frame->rect().contains(o));
  // The option stands below its picture, clear of the arrow.
  EXPECT_GT(o.top(), p.bottom());
}

INSTANTIATE_TEST_SUITE_P(EveryCell, GridTest,
                         ::testing::ValuesIn(layout::Cells().begin(), layout::Cells().end()),
                         [](const auto& info) {
                           return "Cell" + std::to_string(info.param.index);
                         });

// --- results that fit their labels

struct ResultCase {
  const char* name;
  const char* height;
  int heightSense;  // op_UpDown
  const char* distance;
  const char* carry;
  int trajectory;  // op_Chr
  const char* wind;
  int cell;
  std::vector<std::string> results;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultFitTest : public WindowTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultFitTest, ResultsAreWrittenAndFitTheirLabels) {
  const ResultCase& c = GetParam();
  Fill(c.height, c.distance, c.carry, c.wind);
  window_->op_UpDown().Select(static_cast<std::int16_t>(c.heightSense));
  window_->op_Chr().Select(static_cast<std::int16_t>(c.trajectory));
  window_->op_Huukou().Select(static_cast<std::int16_t>(c.cell));
  Click("Command1");

  EXPECT_EQ(Results(), c.results);
  for (const WrittenLabel& result : kResultLabels) {
    SCOPED_TRACE(std::string(result.name));
    QLabel* label = Lab(result.name);
    EXPECT_LE(label->sizeHint().width(), label->width()) << "result clipped";
    EXPECT_LE(label->sizeHint().height(), label->height()) << "result clipped";
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ResultFitTest,
    ::testing::Values(ResultCase{"HigherGreenMiddleClassCell1",
                                 "10",
                                 0,
                                 "150",
                                 "180",
                                 1,
                                 "4",
                                 1,
                                 {"87.17", "5.2", "右に", "2.3", "-9.2", "0.5236"}},
                      ResultCase{"LowerGreenLowClassCell9",
                                 "5",
                                 1,
                                 "140",
                                 "160",
                                 0,
                                 "6",
                                 9,
                                 {"83.72", "6.8", "左に", "3.3", "2.75", "0.5236"}},
                      ResultCase{"HighClassDownArrowCell12",
                                 "0",
                                 0,
                                 "160",
                                 "170",
                                 2,
                                 "4",
                                 12,
                                 {"96.38", "0", "", "-3.84", "0", "1.5708"}},
                      ResultCase{"ExactlyFullPowerCell0",
                                 "0",
                                 0,
                                 "150",
                                 "150",
                                 1,
                                 "0",
                                 0,
                                 {"100", "0", "右に", "0", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shotcalc::gui_test
