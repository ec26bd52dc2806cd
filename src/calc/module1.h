// Module1: the shot calculation. The wind and trajectory model, the shot result and the check
// of the typed inputs, working on the main window's controls and keeping its state from one
// calculation to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controls.h"

namespace shotcalc {

class Module1 {
 public:
  Module1(InputForm& frm_Input, MessageBoxes& messages, AppObject& app)
      : frm_Input_(frm_Input), messages_(messages), app_(app) {}

  // --- Wind and trajectory model ---
  std::int16_t UpDownNo = 0;  // selected op_UpDown: 0 green higher, 1 lower
  std::int16_t DandouNo = 0;  // selected op_Chr: 0 low, 1 middle, 2 high
  std::int16_t HuukouNo = 0;  // selected direction cell, 0 to 15
  std::int16_t WindRank = 0;  // wind-speed class 1 to 9
  float UpDownRate = 0;       // yards of required distance per yard of height
  float DandouLenRate = 0;    // trajectory factor on the wind and height changes
  float DandouMassRate = 0;   // grid squares of drift per metre of cross wind
  float SideSign = 0;         // +1 "右に", -1 "左に", 0 no side
  float HeadSign = 0;         // +1 the wind lengthens the distance to carry, -1 shortens it
  float StraightRate = 0;     // rate of the straight up and down cells
  float Kakudo = 0;           // wind angle in degrees from the grid's horizontal
  float WindSpeed = 0;        // wind speed as read for the drift
  float WindLen = 0;          // along-wind change of distance, yards
  float MassMove = 0;         // drift in grid squares

  // --- Shot result ---
  float UpDownLen = 0;  // distance change by the height difference, yards
  float NeedLen = 0;    // distance the shot must carry, yards
  float PawerPer = 0;   // power in percent of the club's carry
  std::string SideText;

  // --- Input check ---
  std::int16_t InputErr = 0;  // -1 after a refusal, until the calculate button resets it

  void ReadSelections();
  void SetRates();
  void CalcWindLen();
  void CalcMassMove();
  static double PiValue();
  static float SinLen(float angle, float speed);
  static float CosLen(float angle, float speed);

  void CalcShot();
  void CheckInput();

  InputForm& frm_Input() { return frm_Input_; }

 private:
  // A refusal's box: the main window is hidden while it is open and shown again after.
  void ShowRefusal(std::string_view text, MsgIcon icon, std::optional<std::string_view> title);
  // Refuses the typed inputs: the refusal's box, under the program's name or the application
  // title, and InputErr set.
  void RefuseInput(std::string_view text, MsgIcon icon, bool exeTitle);
  // Refuses a result that does not fit single precision.
  void RefuseOverflow();
  bool ManualMode() { return frm_Input_.chk_ManuHuukou().Value() == 1; }

  InputForm& frm_Input_;
  MessageBoxes& messages_;
  AppObject& app_;
};

// The click handler of the calculate button Command1: check the inputs and, if they pass,
// calculate and put the focus into the height box.
void Command1_Click(Module1& module);

}  // namespace shotcalc
