// frm_Input: the calculator's main window on Qt Widgets, built from the layout table, and the
// Qt side of the controls the calculation, the input check and the carry auto-fill work on.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "change_speech.h"
#include "club_carry.h"
#include "control_lookup.h"
#include "controls.h"
#include "direction_grid.h"
#include "module1.h"
#include "qt_controls.h"
#include "window_rules.h"

class QAction;
class QPushButton;

namespace shotcalc {

class ArrowPicture;
class frm_option;
class CheckButton;
class HiddenSpot;
class Label;
class NumberBox;
class OptionButton;
class SpokenNotice;

class frm_Input final : public QMainWindow, public InputForm {
  Q_OBJECT
 public:
  // Loads the window (title, button texts, the mode-off layout) without showing it; the
  // messages go to `messages`, the quit commands to `app`.
  frm_Input(ProjectState& project, MessageBoxes& messages, AppObject& app,
            QWidget* parent = nullptr);
  ~frm_Input() override;

  // The key that opens the character window, as the blank spot does.
  static QKeySequence CharacterWindowKey();

  // --- the controls contract ---
  TextBox& txt_UpDown() override { return txtUpDown_; }
  TextBox& txt_ForCup() override { return txtForCup_; }
  TextBox& txt_GerCarry() override { return txtGerCarry_; }
  TextBox& txt_Wind() override { return txtWind_; }
  TextBox& txt_InputKakudo() override { return txtInputKakudo_; }
  OptionArray& op_UpDown() override { return opUpDown_; }
  OptionArray& op_Chr() override { return opChr_; }
  OptionArray& op_Huukou() override { return opHuukou_; }
  CheckBoxControl& chk_ManuHuukou() override { return chkManuHuukou_; }
  LabelControl& lab_AnserPawer() override { return Result(&InputForm::lab_AnserPawer); }
  LabelControl& lab_AnserMass() override { return Result(&InputForm::lab_AnserMass); }
  LabelControl& lab_AnserLR() override { return Result(&InputForm::lab_AnserLR); }
  LabelControl& lab_AnserWindLen() override { return Result(&InputForm::lab_AnserWindLen); }
  LabelControl& lab_AnserUpDownLen() override { return Result(&InputForm::lab_AnserUpDownLen); }
  LabelControl& lab_deg() override { return Result(&InputForm::lab_deg); }
  LabelControl& lab_ChrSel() override { return labChrSel_; }
  FormWindow& Window() override { return window_; }

  // The control of that name in the layout table ("txt_UpDown", "op_Huukou(3)"), or null.
  QWidget* Control(std::string_view name) const;
  Module1& Calculation() { return module1_; }
  // What a screen reader is told of changes away from the focus.
  SpokenNotice& Notice() const { return *w_.notice; }

  // --- the manual wind-angle mode ---
  // Lays the window out for the state of chk_ManuHuukou.
  void SwitchManuHuukou();
  // What choosing direction cell i does to the angle entry in the manual mode.
  void CellRule(std::int16_t i);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Every widget of the window, as the layout table and the grid table make them.
  struct Widgets {
    WidgetsByName byName;
    NumberBox* txt_UpDown = nullptr;
    NumberBox* txt_ForCup = nullptr;
    NumberBox* txt_GerCarry = nullptr;
    NumberBox* txt_Wind = nullptr;
    NumberBox* txt_InputKakudo = nullptr;
    std::array<OptionButton*, 2> op_UpDown{};
    std::array<OptionButton*, 3> op_Chr{};
    std::array<OptionButton*, grid::kCellCount> op_Huukou{};
    std::array<ArrowPicture*, grid::kCellCount> pict_Huukou{};
    std::array<Label*, 2> lab_UpDown{};
    std::array<Label*, 3> lab_ChrDandou{};
    std::array<Label*, 4> columnHeadings{};  // Label2 to Label5
    CheckButton* chk_ManuHuukou = nullptr;
    std::array<Label*, std::size(kResultLabels)> results{};  // in the order of kResultLabels
    Label* lab_ChrSel = nullptr;
    QPushButton* Command1 = nullptr;  // calculate
    QPushButton* Command2 = nullptr;  // quit
    QPushButton* Command3 = nullptr;  // clear the number boxes
    HiddenSpot* btn_option = nullptr;
    QAction* Version = nullptr;
    QAction* Quit = nullptr;
    SpokenNotice* notice = nullptr;
  };

  // The Qt label behind a result label of the controls contract.
  QtLabel& Result(LabelControl& (InputForm::*control)());
  // The text a result label shows.
  QString ResultText(LabelControl& (InputForm::*control)()) const;

  // The window's widgets, made and found in these steps.
  Widgets BuildWindow();
  QWidget* MakeClientArea();
  void MakeControls(QWidget* client, Widgets& w) const;  // all but the cells
  static void MakeCells(Widgets& w);                     // the sixteen of the direction grid
  static void FindControls(Widgets& w);                  // the named members, checked to exist
  static void NameBoxesByTheirLabels(const Widgets& w);  // for a screen reader
  void GroupOptions(Widgets& w);
  void BuildMenu(Widgets& w);
  void SetFocusOrder(const Widgets& w);
  void Connect();
  void Form_Load();
  void CentreOnScreen();
  void ComeBack();

  // The handlers of the window's controls that the rules leave to the toolkit.
  void DescribeResultsAtLanding();
  void Version_Click();
  void btn_option_Click();

  // Runs a handler and tells a screen reader what it changed away from the focus.
  void RunTold(ChangeCause cause, const std::function<void()>& handler);
  void RunTold(const std::function<void()>& handler) { RunTold(ChangeCause::Other, handler); }
  ShownInputs Shown() const;
  void NameCellsForMode(bool manual);

  ProjectState& project_;
  MessageBoxes& messages_;
  AppObject& app_;
  Widgets w_;

  QtTextBox txtUpDown_, txtForCup_, txtGerCarry_, txtWind_, txtInputKakudo_;
  QtOptionArray opUpDown_, opChr_, opHuukou_;
  QtCheckBox chkManuHuukou_;
  std::array<QtLabel, std::size(kResultLabels)> results_;  // in the order of kResultLabels
  QtLabel labChrSel_;
  QtWindow window_;

  Module1 module1_;
  ClubCarry clubCarry_;
  QtWindowSurface surface_;
  InputWindowRules rules_;
  std::unique_ptr<frm_option> frmOption_;
  bool centred_ = false;
  // Whether the result labels were written since the calculate button was pressed.
  bool resultsWritten_ = false;
};

}  // namespace shotcalc
