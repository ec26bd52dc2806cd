// A freshly started program: a newly loaded main window, every module variable at its start
// value, no character chosen and no club table loaded.
#pragma once

#include "club_carry.h"
#include "controls.h"
#include "in_memory_form.h"
#include "module1.h"

namespace shot_cases {

struct FreshProgram {
  shotcalc::InMemoryInputForm form;
  shotcalc::ProjectState project;
  shotcalc::Module1 module{form, form.Messages(), form.App()};
  shotcalc::ClubCarry clubs{form, project};
};

}  // namespace shot_cases
