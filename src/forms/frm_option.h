// frm_option: the character selection window. The choice decides the club table of the carry
// auto-fill; closing the window names the character on the main window and presets the
// trajectory class.
#pragma once

#include <QDialog>
#include <array>
#include <iterator>

#include "characters.h"
#include "controls.h"

class QPushButton;
class QRadioButton;

namespace shotcalc {

class Label;

class frm_option final : public QDialog {
  Q_OBJECT
 public:
  // main: the main window's controls, where the choice is shown.
  frm_option(InputForm& main, ProjectState& project, const AppObject& app, QWidget* parent);

  // Stores the selected character in ChrSelNo, names it in lab_ChrSel and presets op_Chr.
  void ApplyChrSel();

  QRadioButton* op_ChrSel(int index) const { return options_.at(static_cast<std::size_t>(index)); }
  Label* lab_chrName(int index) const { return names_.at(static_cast<std::size_t>(index)); }
  QPushButton* Command1() const { return command1_; }  // the close button

  // The characters of the list in characters.h, one row each.
  static constexpr int kCharacterCount = static_cast<int>(std::size(kCharacters));

 protected:
  // The close box, the system menu and the close shortcut are refused; a close because the
  // session ends goes through.
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window as the close button does, the choice applied: every dialog on
  // the desktop closes with it.
  void reject() override { CloseWithChoice(); }

 private:
  // What the close button does: the choice applied, the window hidden (it stays loaded).
  void CloseWithChoice();

  InputForm& main_;
  ProjectState& project_;
  std::array<QRadioButton*, kCharacterCount> options_{};
  std::array<Label*, kCharacterCount> names_{};
  QPushButton* command1_ = nullptr;
};

}  // namespace shotcalc
