// The main window and the character window as the web page shows them. The controls of the
// contract are kept here, and every change the program makes to them becomes an update that
// the page applies to its elements. The page builds its elements from Layout(), and hands its
// events in by the controls' names; the window's rules answer them, as in the Qt window.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "club_carry.h"
#include "controls.h"
#include "module1.h"
#include "window_rules.h"

namespace shotcalc {

class WebWindow final : public InputForm,
                        private WindowSurface,
                        private MessageBoxes,
                        private AppObject,
                        private FormWindow {
 public:
  WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  // Both windows' controls, places in CSS pixels, texts, fonts, colours and names for a screen
  // reader, as JSON.
  std::string Layout() const;

  // What the user did, by the control's name. Each returns the updates that follow, a JSON
  // array, in order.
  void Typed(std::string_view box, std::string_view text);  // the box's whole new text
  void Chosen(std::string_view option);                     // "op_Huukou(3)" selected
  void Ticked(bool ticked);                                 // chk_ManuHuukou
  std::string Focused(std::string_view name);
  std::string Released(std::string_view name);  // a mouse button or a finger let go
  std::string Clicked(std::string_view name);   // also the menu's items and the hidden spot
  std::string ArrowKey(std::string_view cell);  // a cell reached with an arrow key
  std::string CharacterChosen(int index);       // the character window closed on this row
  // After an event, with the control that had the focus when it began: if the event hid or
  // disabled it, the focus moves on as on the desktop, to the next control in the order of
  // the Tab key that can take it.
  std::string KeepFocus(std::string_view had);

  // The keystroke rule: the character code the box takes for `code` typed into `text`, or 0.
  static int FilterKey(std::string_view text, int code);
  // Whether a pasted or dropped text may stand in a number box.
  static bool Accepts(std::string_view text);

  // --- the controls contract ---
  TextBox& txt_UpDown() override { return boxes_[0]; }
  TextBox& txt_ForCup() override { return boxes_[1]; }
  TextBox& txt_GerCarry() override { return boxes_[2]; }
  TextBox& txt_Wind() override { return boxes_[3]; }
  TextBox& txt_InputKakudo() override { return boxes_[4]; }
  OptionArray& op_UpDown() override { return upDown_; }
  OptionArray& op_Chr() override { return chr_; }
  OptionArray& op_Huukou() override { return huukou_; }
  CheckBoxControl& chk_ManuHuukou() override { return check_; }
  LabelControl& lab_AnserPawer() override { return labels_[0]; }
  LabelControl& lab_AnserMass() override { return labels_[1]; }
  LabelControl& lab_AnserLR() override { return labels_[2]; }
  LabelControl& lab_AnserWindLen() override { return labels_[3]; }
  LabelControl& lab_AnserUpDownLen() override { return labels_[4]; }
  LabelControl& lab_deg() override { return labels_[5]; }
  LabelControl& lab_ChrSel() override { return labels_[6]; }
  FormWindow& Window() override { return *this; }

 private:
  class Box final : public TextBox {
   public:
    Box(WebWindow& window, std::string name) : window_(window), name_(std::move(name)) {}
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override;
    void SetFocus() override;
    const std::string& Name() const { return name_; }
    void Typed(std::string_view text) { text_ = text; }

   private:
    WebWindow& window_;
    std::string name_;
    std::string text_;
  };
  class Options final : public OptionArray {
   public:
    Options(WebWindow& window, std::string base, std::int16_t count, std::int16_t selected);
    std::int16_t Count() const override { return static_cast<std::int16_t>(values_.size()); }
    bool Value(std::int16_t index) const override;
    void Select(std::int16_t index) override;
    const std::string& Base() const { return base_; }
    void Chosen(std::int16_t index);

   private:
    WebWindow& window_;
    std::string base_;
    std::vector<bool> values_;
  };
  class Check final : public CheckBoxControl {
   public:
    std::int16_t Value() const override { return value_; }
    void Set(bool ticked) { value_ = ticked ? 1 : 0; }

   private:
    std::int16_t value_ = 0;
  };
  class Caption final : public LabelControl {
   public:
    Caption(WebWindow& window, std::string name) : window_(window), name_(std::move(name)) {}
    void SetCaption(std::string_view caption) override;
    void SetForeColor(Rgb color) override;

   private:
    WebWindow& window_;
    std::string name_;
  };
  // Thrown by End(), which must not return: the event that ended the program ends there.
  struct Ended {};

  // WindowSurface
  void SetVisible(std::string_view name, bool visible) override;
  void SetEnabled(std::string_view name, bool enabled) override;
  void SetBackColor(std::string_view name, Rgb color) override;
  // MessageBoxes
  void MsgBox(std::string_view text, MsgIcon icon, std::optional<std::string_view> title) override;
  // AppObject
  std::string ExeName() const override { return "shotcalc"; }
  int Major() const override;
  int Minor() const override;
  int Revision() const override;
  bool PrevInstance() override { return false; }  // a page has no instances to count
  [[noreturn]] void End() override { throw Ended{}; }
  // FormWindow
  void Hide() override;
  void Show() override;

  void Push(std::string update) { updates_.push_back(std::move(update)); }
  // Runs what the event does and hands over the updates it made.
  template <typename Handler>
  std::string Run(Handler handler);
  Options* OptionsOf(std::string_view base);
  // Whether the control may have the focus now: shown, enabled, and of a group of options,
  // the chosen one, which alone stands in the order of the Tab key.
  bool TakesFocus(std::string_view name);

  std::vector<std::string> updates_;
  std::set<std::string, std::less<>> hidden_, disabled_;
  Box boxes_[5] = {{*this, "txt_UpDown"},
                   {*this, "txt_ForCup"},
                   {*this, "txt_GerCarry"},
                   {*this, "txt_Wind"},
                   {*this, "txt_InputKakudo"}};
  Options upDown_, chr_, huukou_;
  Check check_;
  Caption labels_[7] = {{*this, "lab_AnserPawer"},     {*this, "lab_AnserMass"},
                        {*this, "lab_AnserLR"},        {*this, "lab_AnserWindLen"},
                        {*this, "lab_AnserUpDownLen"}, {*this, "lab_deg"},
                        {*this, "lab_ChrSel"}};
  ProjectState project_;
  Module1 module_;
  ClubCarry clubs_;
  InputWindowRules rules_;
};

}  // namespace shotcalc
