// Results too wide for their places: drawn smaller in the free room beside them, every digit
// whole and no neighbour covered; realistic results keep their places and fonts.
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "pixels.h"
#include "widgets.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

const char* const kResultLabels[] = {"lab_AnserPawer", "lab_AnserMass", "lab_AnserWindLen",
                                     "lab_AnserUpDownLen", "lab_deg"};

struct WideCase {
  const char* name;
  const char* height;
  const char* distance;
  const char* carry;
  const char* wind;
  bool lower;  // the green lower than the ball
  const char* cell;
  std::vector<std::string> results;
};
void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideResultTest : public WindowTest, public ::testing::WithParamInterface<WideCase> {
 protected:
  // The fixed texts that stand in the frame of a result label: captions, units, the side word.
  std::vector<QWidget*> Neighbours(const QWidget* result) const {
    std::vector<QWidget*> found;
    for (QObject* child : result->parentWidget()->children()) {
      auto* label = qobject_cast<QLabel*>(child);
      if (label == nullptr || !label->isVisible() || label->text().isEmpty()) continue;
      const std::string name = NameOf(label);
      if (std::find(std::begin(kResultLabels), std::end(kResultLabels), name) ==
          std::end(kResultLabels)) {
        found.push_back(label);
      }
    }
    return found;
  }
};

TEST_P(WideResultTest, EveryDigitShownWithoutCoveringANeighbour) {
  const WideCase& c = GetParam();
  Fill(c.height, c.distance, c.carry, c.wind);
  Click(c.cell);
  if (c.lower) Click("lab_UpDown(1)");
  Click("Command1");
  boxes_.Take();  // a negative required distance is warned about
  ASSERT_EQ(Results(), c.results);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // no caret
  const QImage window = Drawn(window_.get());

  for (const char* name : kResultLabels) {
    SCOPED_TRACE(name);
    auto* label = static_cast<Label*>(Lab(name));
    // Every digit drawn whole, inside the label, at a size that can still be read.
    const QFont font = label->DrawnFont();
    EXPECT_GE(font.pointSizeF(), kSmallestFitPoints - 1);
    const QFontMetricsF metrics(font);
    const bool twoLines =
        label->text().contains(u'E') && metrics.horizontalAdvance(label->text()) > label->width();
    if (twoLines) {
      const qsizetype e = label->text().indexOf(u'E');
      EXPECT_LE(metrics.horizontalAdvance(label->text().left(e)), label->width());
      EXPECT_LE(metrics.horizontalAdvance(label->text().mid(e)), label->width());
      EXPECT_LE(metrics.height() + metrics.lineSpacing(), label->height());
    } else {
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
    }
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));

    // The neighbours look exactly as they do without the result: nothing drawn over them.
    label->hide();
    const QImage without = Drawn(window_.get());
    label->show();
    for (QWidget* neighbour : Neighbours(label)) {
      SCOPED_TRACE(ToStd(neighbour->objectName()));
      const QRect area = DeviceArea(neighbour, neighbour->rect());
      EXPECT_EQ(window.copy(area), without.copy(area));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wide, WideResultTest,
    ::testing::Values(WideCase{"DriftOfWind9999",
                               "0",
                               "50",
                               "300",
                               "9999",
                               false,
                               "op_Huukou(1)",
                               {"-1899.81", "12989.1", "右に", "5749.42", "0", "0.5236"}},
                      WideCase{
                          "ThirtyNineDigitWind",
                          "0",
                          "150",
                          "180",
                          "100000000000000000000000000000000000000",
                          false,
                          "op_Huukou(1)",
                          {"-3.194444E+37", "1.299038E+38", "右に", "5.75E+37", "0", "0.5236"}},
                      WideCase{"ThirtyNineDigitHeightLower",
                               "100000000000000000000000000000000000000",
                               "150",
                               "180",
                               "4",
                               true,
                               "op_Huukou(1)",
                               {"-3.194444E+37", "5.2", "右に", "2.3", "5.75E+37", "0.5236"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's own request: every result at its label's own font, in its place.
TEST_F(WindowTest, RealisticResultsKeepTheirFontsAndPlaces) {
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  for (const char* name : kResultLabels) {
    SCOPED_TRACE(name);
    auto* label = static_cast<Label*>(Lab(name));
    EXPECT_EQ(label->DrawnFont(), label->font());
  }
  for (const char* name :
       {"lab_AnserPawer", "lab_AnserMass", "lab_AnserWindLen", "lab_AnserUpDownLen"}) {
    SCOPED_TRACE(name);
    QWidget* label = W(name);
    EXPECT_GE(label->width(), QFontMetricsF(label->font()).horizontalAdvance(Lab(name)->text()));
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
