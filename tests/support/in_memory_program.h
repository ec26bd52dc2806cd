// A freshly started program on the in-memory main window: every control as a newly loaded
// window has it, every module variable at its start value, no character chosen and no club
// table loaded. The unit tests, the case runner and the fuzz target all start from it.
#pragma once

#include "club_carry.h"
#include "controls.h"
#include "in_memory_form.h"
#include "module1.h"

namespace shotcalc {

struct InMemoryProgram {
  InMemoryInputForm form;
  ProjectState project;
  Module1 module{form, form.Messages(), form.App()};
  ClubCarry clubs{form, project};
};

}  // namespace shotcalc
