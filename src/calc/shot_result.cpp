// The shot result: the model's wind effects, the height change, the distance the shot must
// carry and the power in percent of the club's carry, written into the six result labels.
#include <cmath>
#include <string>

#include "module1.h"
#include "number_text.h"

namespace shotcalc {

namespace {

constexpr Rgb kMagenta{0xFF, 0x00, 0xFF};
constexpr Rgb kBlue{0x00, 0x00, 0xFF};

// Widens a stored float so that products and sums run in double and are rounded once, at the
// store.
double D(float value) { return static_cast<double>(value); }

}  // namespace

// Expects inputs that CheckInput has passed, since the carry is a divisor. The captions are
// written last, so a refusal on the way leaves the previous result showing, although the member
// fields already hold the new values.
void Module1::CalcShot() {
  const double height = TextToDouble(frm_Input_.txt_UpDown().Text());
  const double distance = TextToDouble(frm_Input_.txt_ForCup().Text());
  const double carry = TextToDouble(frm_Input_.txt_GerCarry().Text());

  // The order matters: the selections index the rates, SetRates gives the wind class CalcWindLen
  // looks up, and CalcMassMove relies on the 90 degrees CalcWindLen leaves for straight up and
  // down arrows.
  ReadSelections();
  SetRates();
  CalcWindLen();
  WindLen = static_cast<float>(D(DandouLenRate) * D(WindLen));
  CalcMassMove();
  MassMove = RoundHalfEven(MassMove, 1);
  // With the low trajectory, 10 yards up give 10 x 0.8 x 1.1 = 8.8 yards more, 10 yards down 5.5
  // less.
  UpDownLen = static_cast<float>((height * D(UpDownRate)) * D(DandouLenRate));
  NeedLen = static_cast<float>((distance + D(HeadSign) * D(WindLen)) + D(UpDownLen));

  // Inputs of thirty-odd digits can carry an intermediate result past single precision.
  if (!std::isfinite(WindLen) || !std::isfinite(MassMove) || !std::isfinite(UpDownLen) ||
      !std::isfinite(NeedLen)) {
    RefuseOverflow();
    return;
  }

  // Only a warning: the calculation goes on.
  if (NeedLen < 0) {
    messages_.MsgBox("『かっぷまでの距離』が何だか変な気がします。", MsgIcon::Error,
                     app_.ExeName());
  }

  PawerPer = static_cast<float>(RoundHalfEven((D(NeedLen) / carry) * 100.0, 2));
  if (!std::isfinite(PawerPer)) {
    RefuseOverflow();
    return;
  }

  // Tests the rounded percentage, so 100.004 becomes 100 and passes.
  if (PawerPer > 100) {
    const std::string text = "計算上は[ " + SingleToText(RoundHalfEven(NeedLen, 2)) +
                             " ]ヤード以上飛ばすギアが必要です。\r\n\r\n"
                             "クラブを変更した方がいいと思います。";
    ShowRefusal(text, MsgIcon::Error, app_.ExeName());
    return;
  }

  if (SideSign == 1) {
    SideText = "右に";
    frm_Input_.lab_AnserLR().SetForeColor(kMagenta);
  } else if (SideSign == -1) {
    SideText = "左に";
    frm_Input_.lab_AnserLR().SetForeColor(kBlue);
  } else {
    SideText.clear();
  }

  // The sign turns from distance needed to effect on the ball: a wind that adds 5.5 yards shows as
  // -5.5.
  const float windShown = static_cast<float>(D(RoundHalfEven(WindLen, 2)) * D(HeadSign) * -1.0);
  const float heightShown = static_cast<float>(D(RoundHalfEven(UpDownLen, 2)) * -1.0);
  // 90 degrees show as 1.5708.
  const double radians = RoundHalfEven((D(Kakudo) * PiValue()) / 180.0, 4);

  frm_Input_.lab_AnserPawer().SetCaption(SingleToText(PawerPer));
  frm_Input_.lab_AnserMass().SetCaption(SingleToText(MassMove));
  frm_Input_.lab_AnserLR().SetCaption(SideText);
  frm_Input_.lab_AnserWindLen().SetCaption(SingleToText(windShown));
  frm_Input_.lab_AnserUpDownLen().SetCaption(SingleToText(heightShown));
  frm_Input_.lab_deg().SetCaption(DoubleToText(radians));
}

void Module1::ShowRefusal(std::string_view text, MsgIcon icon,
                          std::optional<std::string_view> title) {
  frm_Input_.Window().Hide();
  messages_.MsgBox(text, icon, title);
  frm_Input_.Window().Show();
}

void Module1::RefuseOverflow() {
  ShowRefusal("計算結果が大きすぎます。入力した値を確認してください。", MsgIcon::Error,
              app_.ExeName());
}

}  // namespace shotcalc
