// The wind and trajectory model: fixed rates per height sense and trajectory class, wind-speed
// classes, and the along-wind change and drift of the sixteen direction cells.
//
// Every stored value is a float; every expression is evaluated in double and rounded to float
// once, when it is stored. Float constants enter with their float value (1.15f is
// 1.14999997615814...).
#include "direction_grid.h"
#include "module1.h"
#include "number_text.h"
#include "trigonometry.h"

namespace shotcalc {

namespace {

struct TrajectoryRates {
  float lenRate;
  float massRate;
};

// By op_Chr: low, middle, high.
constexpr TrajectoryRates kTrajectory[] = {{1.1f, 1.3f}, {1.15f, 1.5f}, {1.2f, 1.7f}};

// Along-wind correction of the straight up and down arrows, by wind class 1 to 9. The tuned
// values rise and fall; they hold as listed.
constexpr double kUpCorrection[] = {0, 0.1, 0.2, 0.2, -0.1, 0, 0.7, 0.8, 0.9};
constexpr double kDownCorrection[] = {0, 0.1, 0.2, 0, 0.6, 0.6, 0.8, 0.5, 0.8};

// The fixed angle of the cell's column, off the horizontal.
float ColumnAngle(std::int16_t cell) { return static_cast<float>(grid::ColumnDegrees(cell)); }

std::int16_t FirstSelected(OptionArray& group) {
  for (std::int16_t i = 0; i < group.Count(); ++i) {
    if (group.Value(i)) return i;
  }
  return 0;  // a group always has a selected button
}

// Wind class 1 to 9: class 1 is 0 to below 1.5, classes 2 to 8 one metre wide each from 1.5,
// class 9 from 8.5. Speeds of 10 and above take class 9 too, the nearest class.
std::int16_t WindClass(double v) {
  if (v < 1.5) return 1;
  for (std::int16_t rank = 2; rank <= 8; ++rank) {
    if (v < rank + 0.5) return rank;
  }
  return 9;
}

}  // namespace

void Module1::ReadSelections() {
  UpDownNo = FirstSelected(frm_Input_.op_UpDown());
  DandouNo = FirstSelected(frm_Input_.op_Chr());
  HuukouNo = FirstSelected(frm_Input_.op_Huukou());
}

void Module1::SetRates() {
  UpDownRate = (UpDownNo == 0) ? 0.8f : -0.5f;

  const TrajectoryRates& rates = kTrajectory[DandouNo];
  DandouLenRate = rates.lenRate;
  DandouMassRate = rates.massRate;

  // No sign can be typed, so every speed falls into a class.
  WindRank = WindClass(TextToDouble(frm_Input_.txt_Wind().Text()));

  // Arrows to the left (rows 0 and 1) drift the ball to the right, and the other way round;
  // the straight up and down arrows have no side.
  if (grid::StraightAlong(HuukouNo)) {
    SideSign = 0;
  } else {
    SideSign = (grid::Row(HuukouNo) <= 1) ? 1.0f : -1.0f;
  }

  // An upward part takes the along-wind change off the distance to carry, a downward part
  // adds it. The straight across arrows leave HeadSign alone.
  // Rows 0 and 2 point upward, rows 1 and 3 downward, but for the straight up arrow.
  if (grid::StraightAcross(HuukouNo)) return;
  const bool upward =
      HuukouNo == grid::kStraightUp || grid::Row(HuukouNo) == 0 || grid::Row(HuukouNo) == 2;
  HeadSign = upward ? -1.0f : 1.0f;
}

void Module1::CalcWindLen() {
  if (grid::StraightAlong(HuukouNo)) {
    const bool up = HuukouNo == grid::kStraightUp;
    StraightRate = up ? 0.7f : 0.8f;
    Kakudo = 90;
    const double v = TextToDouble(frm_Input_.txt_Wind().Text());
    const double* correction = up ? kUpCorrection : kDownCorrection;
    WindLen = static_cast<float>(v * static_cast<double>(StraightRate) + correction[WindRank - 1]);
    return;
  }
  if (grid::StraightAcross(HuukouNo)) {
    WindLen = 0;
    Kakudo = 0;
    return;
  }
  if (!ManualMode()) {
    Kakudo = ColumnAngle(HuukouNo);
  } else if (grid::Column(HuukouNo) == grid::kThirtyDegreeColumn) {
    Kakudo = TextToSingle(frm_Input_.txt_InputKakudo().Text());
  }
  // In the manual mode the 45- and 60-degree cells are hidden and keep the last angle.
  const float speed = TextToSingle(frm_Input_.txt_Wind().Text());
  WindLen = SinLen(Kakudo, speed);
}

void Module1::CalcMassMove() {
  if (ManualMode()) {
    // The typed angle sets the drift of every cell, the straight ones included.
    Kakudo = TextToSingle(frm_Input_.txt_InputKakudo().Text());
  } else if (grid::StraightAcross(HuukouNo)) {
    Kakudo = 0;
  } else if (!grid::StraightAlong(HuukouNo)) {
    Kakudo = ColumnAngle(HuukouNo);
  }  // the straight up and down arrows keep the 90 of CalcWindLen
  WindSpeed = TextToSingle(frm_Input_.txt_Wind().Text());
  MassMove = CosLen(Kakudo, WindSpeed);
  MassMove =
      static_cast<float>(static_cast<double>(DandouMassRate) * static_cast<double>(MassMove));
  if (grid::StraightAlong(HuukouNo)) MassMove = 0;
}

double Module1::PiValue() { return 4.0 * ArcTangent(1.0); }

float Module1::SinLen(float angle, float speed) {
  const double radians = (static_cast<double>(angle) * PiValue()) / 180.0;
  return static_cast<float>(Sine(radians) * static_cast<double>(speed));
}

float Module1::CosLen(float angle, float speed) {
  const double radians = (static_cast<double>(angle) * PiValue()) / 180.0;
  return static_cast<float>(Cosine(radians) * static_cast<double>(speed));
}

}  // namespace shotcalc
