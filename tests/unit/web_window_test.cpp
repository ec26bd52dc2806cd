// The window as the web page has it: the page's events run the window's rules, and what the
// program does to the controls comes back as updates in the order it happened.
#include "web_window.h"

#include <gtest/gtest.h>

#include <string>

namespace shotcalc {
namespace {

// Where `part` stands in `text`, failing the test when it is not there.
std::size_t At(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  // The check does not stop the test: a missing part still returns npos, the largest size_t, so an
  // order check that uses it afterwards can fail too or pass by chance.
  EXPECT_NE(at, std::string::npos) << part << " not in " << text;
  return at;
}

// The steps follow a user's way through the window, and each answer holds what that one event
// changed. The order matters: landing in the wind box empties it, so the speed is typed after the
// landing.
TEST(WebWindow, TheRequestGivesItsResultsAsUpdatesAndTheFocusBack) {
  WebWindow window;
  window.Typed("txt_UpDown", "10");
  window.Typed("txt_ForCup", "150");
  EXPECT_EQ(window.Focused("txt_GerCarry"), "[]");  // no character: no fill
  window.Typed("txt_GerCarry", "180");
  EXPECT_EQ(window.Focused("txt_Wind"), R"j([{"op":"text","name":"txt_Wind","value":""}])j");
  window.Typed("txt_Wind", "4");
  // A click on a direction picture chooses the option with the same index in its brackets.
  EXPECT_EQ(window.Clicked("pict_Huukou(1)"), R"j([{"op":"select","name":"op_Huukou(1)"}])j");
  const std::string answer = window.Clicked("Command1");
  // The position is kept because the end of the test compares it with that of the focus update:
  // the results must reach the page before the focus moves.
  const std::size_t power =
      At(answer, R"j({"op":"caption","name":"lab_AnserPawer","value":"87.17"})j");
  At(answer, R"j({"op":"color","name":"lab_AnserLR","value":"#FF00FF"})j");
  At(answer, R"j({"op":"caption","name":"lab_AnserLR","value":"右に"})j");
  // Cell 1 stands for 30 degrees, and 30 x pi / 180 = 0.5236 radians.
  At(answer, R"j({"op":"caption","name":"lab_deg","value":"0.5236"})j");
  const std::size_t focus = At(answer, R"j({"op":"focus","name":"txt_UpDown"})j");
  EXPECT_LT(power, focus);
  // A refused request would put a message box into the answer.
  EXPECT_EQ(answer.find("message"), std::string::npos);
}

TEST(WebWindow, ARefusalHidesTheWindowAroundItsBox) {
  WebWindow window;
  // Just the height is typed. The distance to the cup stays empty, and that is what the request
  // refuses.
  window.Typed("txt_UpDown", "10");
  const std::string answer = window.Clicked("Command1");
  const std::size_t hide = At(answer, R"j({"op":"hide"})j");
  // The two raw strings join into one, so text, icon and title must stand side by side in a single
  // update.
  const std::size_t box =
      At(answer, R"j({"op":"message","text":"カップまでの距離を入力してください。",)j"
                 R"j("icon":"error","title":"shotcalc"})j");
  const std::size_t show = At(answer, R"j({"op":"show"})j");
  EXPECT_LT(hide, box);
  EXPECT_LT(box, show);
  EXPECT_EQ(answer.find("caption"), std::string::npos) << "nothing calculated";
}

// Whole answers are compared here, so an extra update beside the expected one fails the test as
// well.
TEST(WebWindow, MenuItemsQuitAndTheHiddenSpot) {
  WebWindow window;
  EXPECT_EQ(window.Clicked("Version"),
            R"j([{"op":"message","text":"バージョン　：　2.0.0","icon":"information",)j"
            R"j("title":"shotcalc"}])j");
  EXPECT_EQ(window.Clicked("Quit"), R"j([{"op":"end"}])j");
  EXPECT_EQ(window.Clicked("Command2"), R"j([{"op":"end"}])j");
  EXPECT_EQ(window.Clicked("btn_option"), R"j([{"op":"characters"}])j");
  // A label without a rule answers with an empty list, not with an error.
  EXPECT_EQ(window.Clicked("Label12"), "[]");
}

TEST(WebWindow, TheCharacterWindowsChoiceNamesItAndFillsTheCarry) {
  WebWindow window;
  const std::string chosen = window.CharacterChosen(1);
  At(chosen, R"j({"op":"caption","name":"lab_ChrSel","value":"( サファイア選択中 )"})j");
  At(chosen, R"j({"op":"select","name":"op_Chr(2)"})j");
  // The carry fill needs both the character and the distance to the cup, so both are set before
  // the focus lands in the carry box.
  window.Typed("txt_ForCup", "150");
  At(window.Focused("txt_GerCarry"), R"j({"op":"text","name":"txt_GerCarry","value":"157"})j");
  EXPECT_EQ(window.CharacterChosen(99), "[]");
  // The low 16 bits of 1 << 20 are all zero. Cut to a 16-bit index it would pass for choice 0,
  // which empties the name, so the range has to be judged on the full int.
  EXPECT_EQ(window.CharacterChosen(1 << 20), "[]");
}

TEST(WebWindow, ArrowKeysRunTheCellRuleInTheManualMode) {
  WebWindow window;
  // Ticked brings the new value and Released runs the mode's rule on it, so the two calls must
  // come in this order.
  window.Ticked(true);
  At(window.Released("chk_ManuHuukou"),
     R"j({"op":"visible","name":"txt_InputKakudo","value":true})j");
  // Cell 5 lies in the thirty-degree column, which opens the angle box; cell 4 below is a straight
  // one, which closes it again.
  At(window.ArrowKey("op_Huukou(5)"),
     R"j({"op":"enabled","name":"txt_InputKakudo","value":true})j");
  At(window.ArrowKey("op_Huukou(4)"),
     R"j({"op":"enabled","name":"txt_InputKakudo","value":false})j");
  EXPECT_EQ(window.ArrowKey("op_UpDown(1)"), "[]");
}

// The focus in a control that an event hides or disables moves on as on the desktop: to the
// next control in the order of the Tab key that can take it, skipping the options not chosen.
struct FocusCase {
  // It also becomes the name of the test, so it may hold letters, digits and underscores but no
  // spaces or points.
  const char* name;
  // A plain function pointer: the lambdas in the table convert to it because they capture nothing.
  void (*event)(WebWindow&);  // what happens while `had` has the focus
  const char* had;
  const char* answer;  // what KeepFocus answers after it
};
// GoogleTest finds this by argument lookup and prints the case's name with a failure instead of
// the bytes of the struct.
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

// Leaves the angle box visible but closed, as entering the mode does.
void ModeOn(WebWindow& w) {
  w.Ticked(true);
  w.Released("chk_ManuHuukou");
}
// Cell 1 is in the thirty-degree column, so choosing it in the manual mode opens the angle box.
void ModeOnAngleOpen(WebWindow& w) {
  ModeOn(w);
  w.Clicked("pict_Huukou(1)");
  w.Released("op_Huukou(1)");
}

class WebFocusTest : public ::testing::TestWithParam<FocusCase> {};

// The answers of the event's own calls are dropped. KeepFocus is judged by the state they leave in
// the window.
TEST_P(WebFocusTest, TheFocusMovesOnFromAControlThatCanTakeItNoMore) {
  WebWindow window;
  GetParam().event(window);
  EXPECT_EQ(window.KeepFocus(GetParam().had), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, WebFocusTest,
    ::testing::Values(
        FocusCase{"angle_box_hidden_with_the_mode",
                  [](WebWindow& w) {
                    ModeOnAngleOpen(w);
                    // Leaving the mode hides the box but does not disable it, so being hidden must
                    // be enough to send the focus on.
                    w.Ticked(false);
                    w.Released("chk_ManuHuukou");
                  },
                  "txt_InputKakudo", R"j([{"op":"focus","name":"chk_ManuHuukou"}])j"},
        FocusCase{"angle_box_closed_by_a_cell",
                  [](WebWindow& w) {
                    ModeOnAngleOpen(w);
                    // Here the box stays visible and is just disabled by the straight cell; the
                    // focus must leave it all the same.
                    w.Clicked("pict_Huukou(0)");
                    w.Released("op_Huukou(0)");
                  },
                  "txt_InputKakudo", R"j([{"op":"focus","name":"chk_ManuHuukou"}])j"},
        // The chosen cell hidden, the cells after it not chosen, op_UpDown(1) neither.
        FocusCase{"cell_hidden_by_the_mode",
                  [](WebWindow& w) {
                    // Cell 2 has to be chosen before the mode comes on, since the mode hides its
                    // column.
                    w.Clicked("pict_Huukou(2)");
                    ModeOn(w);
                  },
                  "op_Huukou(2)", R"j([{"op":"focus","name":"Command1"}])j"},
        FocusCase{"angle_box_still_open", ModeOnAngleOpen, "txt_InputKakudo", "[]"},
        FocusCase{"box_left_alone", ModeOn, "txt_Wind", "[]"},
        // An option that a press of the pointer focuses before it is chosen keeps the focus.
        FocusCase{"option_not_chosen_yet", ModeOn, "op_Huukou(5)", "[]"},
        FocusCase{"no_control_of_the_order", ModeOn, "lab_ManKakudo", "[]"}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  // What the box holds before the key is pressed; it decides whether a point may still come.
  const char* text;
  int code;
  // The code that goes into the box; 0 swallows the key.
  int expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WebKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WebKeyTest, TheKeystrokeRuleDecides) {
  EXPECT_EQ(WebWindow::FilterKey(GetParam().text, GetParam().code), GetParam().expected);
}

// The comma row shows that the result can differ from the key: ',' comes back as '.'. With "1.5"
// in the box a second point gives 0. 0xFF11 is the full-width digit one, refused although it is a
// digit to the eye.
INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeyTest,
    ::testing::Values(KeyCase{"digit", "1", '5', '5'}, KeyCase{"first_point", "1", '.', '.'},
                      KeyCase{"comma_is_the_point", "1", ',', '.'},
                      KeyCase{"second_point", "1.5", '.', 0}, KeyCase{"letter", "", 'a', 0},
                      KeyCase{"minus", "", '-', 0}, KeyCase{"full_width_digit", "", 0xFF11, 0},
                      KeyCase{"negative_code", "", -1, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Accepts judges a whole text and changes nothing in it. So "12,5" is refused, although a typed
// comma turns into a point, and the empty text passes, so a box can be emptied.
TEST(WebWindow, APasteMayLeaveOnlyANumberInTheBox) {
  EXPECT_TRUE(WebWindow::Accepts(""));
  EXPECT_TRUE(WebWindow::Accepts("12.5"));
  EXPECT_FALSE(WebWindow::Accepts("12,5"));
  EXPECT_FALSE(WebWindow::Accepts("1.2.3"));
  EXPECT_FALSE(WebWindow::Accepts("-4"));
  EXPECT_FALSE(WebWindow::Accepts("1e5"));
}

TEST(WebWindow, TheLayoutNamesEveryControlWithItsPlaceAndSpeech) {
  const std::string layout = WebWindow().Layout();
  At(layout, R"j("title":"shotcalc     Ver : 2.0.0")j");
  // The comma at the end makes the number match in full: 1540 would not pass for 154.
  At(layout, R"j({"name":"txt_UpDown","kind":"textbox","in":"fr_DataInput","left":154,)j");
  At(layout, R"j("speech":"高低差")j");
  At(layout, R"j({"name":"op_Huukou(15)","kind":"option","in":"Frame2",)j");
  // In a raw string \r\n is four characters, the JSON escapes of the line break and not the break
  // itself.
  At(layout, R"j("text":"計算するだべさ\r\n(ヨシコ風)")j");
  At(layout, R"j("speech":"計算するだべさ、ヨシコ風")j");
  At(layout, R"j("speech":"パワー[％]","result":true)j");
  At(layout, R"j("menu":{"caption":"メニュー(&F)")j");
  At(layout, R"j({"name":"ジャスミン","option":{)j");
  // JSON has no form for nan or infinity, so one such number would make the layout unreadable for
  // the page. The search covers the whole text, so a name or caption holding these letters would
  // fail it too.
  EXPECT_EQ(layout.find("nan"), std::string::npos);
  EXPECT_EQ(layout.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace shotcalc
