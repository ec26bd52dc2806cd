// A freshly loaded in-memory main window with the calculation and the auto-fill on it.
#pragma once

#include <string>

#include "club_carry.h"
#include "in_memory_form.h"
#include "module1.h"

namespace shotcalc::testing {

struct CoreFixture {
  InMemoryInputForm frm;
  ProjectState project;
  Module1 module{frm, frm.Messages(), frm.App()};
  ClubCarry clubs{frm, project};

  // Types a shot into the boxes, as the user would before pressing calculate.
  void Enter(std::string height, std::string distance, std::string carry, std::string wind) {
    frm.txt_UpDown().SetText(height);
    frm.txt_ForCup().SetText(distance);
    frm.txt_GerCarry().SetText(carry);
    frm.txt_Wind().SetText(wind);
  }

  // The six result captions, joined by "|".
  std::string Results() {
    return frm.lab_AnserPawer().Caption() + "|" + frm.lab_AnserMass().Caption() + "|" +
           frm.lab_AnserLR().Caption() + "|" + frm.lab_AnserWindLen().Caption() + "|" +
           frm.lab_AnserUpDownLen().Caption() + "|" + frm.lab_deg().Caption();
  }
};

}  // namespace shotcalc::testing
