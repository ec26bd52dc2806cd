/*
 * Runs the window's rules for the page and answers in JSON. Layout() describes the starting
 * controls from the layout tables; after that the page reports events by control name. Typed(),
 * Chosen() and Ticked() take in new state and answer nothing. The other event calls go through
 * Run(), in which a rule works on this window's boxes, options, captions and surface; their
 * setters queue updates in updates_, and Run() returns the queue as an array and empties it.
 * hidden_ and disabled_ mirror what the rules have shown and enabled, so that KeepFocus() can tell
 * where the focus may go.
 */
#include "web_window.h"

#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

#include "app_title.h"
#include "arrow_shape.h"
#include "characters.h"
#include "control_table.h"
#include "direction_grid.h"
#include "json_text.h"
#include "key_filter.h"
#include "number_text.h"
#include "option_table.h"
#include "result_headings.h"

namespace shotcalc {

namespace {

using json::Quote;

// Divided in double, so that a measure that is no whole number of pixels keeps its fraction.
double Px(int twips) { return static_cast<double>(twips) / layout::kTwipsPerPixel; }

// Four members without braces or an outer comma, to be set between others in an object the caller
// opens and closes.
std::string Place(int left, int top, int width, int height) {
  return "\"left\":" + json::Number(Px(left)) + ",\"top\":" + json::Number(Px(top)) +
         ",\"width\":" + json::Number(Px(width)) + ",\"height\":" + json::Number(Px(height));
}

// `rest` goes in unescaped, so it must already be valid JSON members. Without it, Update("focus",
// "txt_Wind") gives {"op":"focus","name":"txt_Wind"}.
std::string Update(std::string_view op, std::string_view name, std::string_view rest = {}) {
  std::string update = "{\"op\":" + Quote(op) + ",\"name\":" + Quote(name);
  if (!rest.empty()) update += "," + std::string(rest);
  return update + "}";
}

const char* KindName(layout::Kind kind) {
  switch (kind) {
    case layout::Kind::Frame:
      return "frame";
    case layout::Kind::Label:
      return "label";
    case layout::Kind::TextBox:
      return "textbox";
    case layout::Kind::Option:
      return "option";
    case layout::Kind::CheckBox:
      return "checkbox";
    case layout::Kind::Button:
      return "button";
    case layout::Kind::HotSpot:
      return "hotspot";
  }
  return "label";
}

// The position of the control in the order of the Tab key, from 1; 0 when it takes no focus.
int TabIndexOf(std::string_view name) {
  // Built at the first call and kept, since Layout() asks for a position once per control and cell
  // option.
  static const std::vector<std::string> order = TabOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string ButtonCaptionOf(std::string_view button) {
  for (const ButtonCaption& c : kButtonCaptions) {
    if (c.button == button) return std::string(c.caption);
  }
  return {};
}

std::string ControlJson(const layout::Control& c) {
  std::string text(c.text);
  std::string speech(c.speech);
  // A button's words come from kButtonCaptions, whatever the table holds for it; one missing there
  // gets an empty text.
  if (c.kind == layout::Kind::Button) {
    text = ButtonCaptionOf(c.name);
    speech = SpokenCaption(text);
  }
  // A result label is read out by its heading as its value is written.
  const std::string heading = layout::SpokenHeading(c.name);
  // A heading replaces the table's speech, and having one is also what sets "result" below.
  if (!heading.empty()) speech = heading;
  // Every text box is a number box, its text to the right.
  const bool right = (c.notes & layout::kRight) != 0 || c.kind == layout::Kind::TextBox;
  // Centred wins over right, so a control with both notes is centred.
  const char* align = (c.notes & layout::kCentred) != 0 ? "centre" : right ? "right" : "left";
  std::string out = "{\"name\":" + Quote(c.name) + ",\"kind\":" + Quote(KindName(c.kind)) +
                    ",\"in\":" + Quote(c.in) + "," + Place(c.left, c.top, c.width, c.height) +
                    ",\"text\":" + Quote(text) + ",\"points\":" + json::Number(c.font.points) +
                    ",\"bold\":" + (c.font.bold ? "true" : "false") +
                    ",\"italic\":" + (c.font.italic ? "true" : "false") + ",\"color\":";
  // null means the table gives no colour of its own. Otherwise the colour is packed with red in
  // the high byte: 0x336699 becomes "#336699".
  if (c.color == layout::kNoColor) {
    out += "null";
  } else {
    out += json::Colour(Rgb{static_cast<std::uint8_t>((c.color >> 16) & 0xFF),
                            static_cast<std::uint8_t>((c.color >> 8) & 0xFF),
                            static_cast<std::uint8_t>(c.color & 0xFF)});
  }
  out += ",\"align\":" + Quote(align);
  out += ",\"autosize\":" + std::string((c.notes & layout::kAutoSize) != 0 ? "true" : "false");
  out += ",\"hidden\":" + std::string((c.notes & layout::kHidden) != 0 ? "true" : "false");
  out += ",\"selected\":" + std::string((c.notes & layout::kSelected) != 0 ? "true" : "false");
  out += ",\"speech\":" + Quote(speech);
  out += ",\"result\":" + std::string(heading.empty() ? "false" : "true");
  // Elements of a control array share their base name as group: "op_UpDown(1)" is in "op_UpDown".
  // A name without an index gets an empty group.
  out += ",\"group\":" + Quote(layout::IndexOf(c.name) >= 0 ? layout::BaseName(c.name) : "");
  out += ",\"tab\":" + std::to_string(TabIndexOf(c.name)) + "}";
  return out;
}

// The arrow of a cell turned counter-clockwise by `degrees` and fitted into a box of that size,
// as the points of an SVG polygon.
std::string ArrowPoints(double degrees, double width, double height) {
  constexpr double kPi = 3.14159265358979323846;
  // Negative because y grows downwards in SVG: at 90 degrees the point (1, 0) goes to (0, -1),
  // which is up on the screen.
  const double turn = -degrees * kPi / 180.0;
  std::vector<arrow::Point> turned;
  // The limits start inside out, so the first corner sets all four.
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const arrow::Point& p : arrow::kCorners) {
    const arrow::Point q{p.x * std::cos(turn) - p.y * std::sin(turn),
                         p.x * std::sin(turn) + p.y * std::cos(turn)};
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
    turned.push_back(q);
  }
  // A pixel of room for the outline on every side.
  const double margin = 1.5;
  // The smaller ratio fits both ways and keeps the arrow's proportions: a 10 by 10 shape in a 30
  // by 20 box allows 2.7 across and 1.7 down, so 1.7 is used.
  const double scale =
      std::min((width - 2 * margin) / (maxX - minX), (height - 2 * margin) / (maxY - minY));
  std::string points;
  for (const arrow::Point& q : turned) {
    if (!points.empty()) points += ' ';
    // The middle of the turned shape's bounds, not its origin, is put at the centre of the box,
    // since the corners need not lie evenly about the origin.
    points += json::Number(width / 2 + (q.x - (minX + maxX) / 2) * scale) + "," +
              json::Number(height / 2 + (q.y - (minY + maxY) / 2) * scale);
  }
  return points;
}

// Two objects per cell, the arrow picture and then its option button. Both carry the cell's
// speech, but only the option has a group and a place in the Tab order.
std::string CellsJson() {
  std::string out;
  for (const layout::Cell& cell : layout::Cells()) {
    const std::string picture = ElementName("pict_Huukou", cell.index);
    const std::string option = ElementName("op_Huukou", cell.index);
    if (!out.empty()) out += ",";
    out += "{\"name\":" + Quote(picture) +
           ",\"kind\":\"picture\",\"in\":" + Quote(layout::kGridFrame) + "," +
           Place(cell.pictLeft, cell.pictTop, cell.pictWidth, cell.pictHeight) + ",\"points\":" +
           Quote(ArrowPoints(cell.degrees, Px(cell.pictWidth), Px(cell.pictHeight))) +
           ",\"speech\":" + Quote(cell.speech) + "}";
    // The cell marked as selected must be the one the constructor gives huukou_, or the page and
    // the rules would start with different directions.
    out += ",{\"name\":" + Quote(option) +
           ",\"kind\":\"option\",\"in\":" + Quote(layout::kGridFrame) + "," +
           Place(cell.optLeft, cell.optTop, layout::kCellOptionSize, layout::kCellOptionSize) +
           ",\"selected\":" + (cell.index == grid::kLeft ? "true" : "false") +
           ",\"speech\":" + Quote(cell.speech) +
           ",\"group\":\"op_Huukou\",\"tab\":" + std::to_string(TabIndexOf(option)) + "}";
  }
  return out;
}

std::string CharacterWindowJson() {
  namespace ol = option_layout;
  // Added to the window's height, the frame's height and the close button's top alike, so the
  // button keeps its distance from the frame's lower edge.
  constexpr int growth = ol::Growth();
  std::string out =
      "{\"width\":" + json::Number(Px(ol::kClientWidth)) +
      ",\"height\":" + json::Number(Px(ol::kClientHeight + growth)) + ",\"frame\":{" +
      Quote("text") + ":" + Quote(ol::kFrame1.text) + "," +
      Place(ol::kFrame1.left, ol::kFrame1.top, ol::kFrame1.width, ol::kFrame1.height + growth) +
      "},\"note\":{\"text\":" + Quote(ol::kLabel1.text) +
      ",\"color\":" + json::Colour(ol::kNoteColor) + "," +
      Place(ol::kLabel1.left, ol::kLabel1.top, ol::kLabel1.width, ol::kLabel1.height) +
      "},\"close\":{\"text\":" + Quote(ol::kCommand1.text) + "," +
      Place(ol::kCommand1.left, ol::kCommand1.top + growth, ol::kCommand1.width,
            ol::kCommand1.height) +
      "},\"rows\":[";
  bool first = true;
  // The rows keep the order of kCharacters and carry no number of their own.
  for (const Character& character : kCharacters) {
    const CharacterRow& r = character.row;
    if (!first) out += ",";
    first = false;
    out += "{\"name\":" + Quote(character.name) + ",\"option\":{" +
           Place(ol::kOptionLeft, r.optionTop, ol::kOptionSize, ol::kOptionSize) + "},\"label\":{" +
           Place(ol::kNameLeft, r.nameTop, r.nameWidth, ol::kNameHeight) + "}}";
  }
  return out + "]}";
}

std::string MenuJson() {
  std::string items;
  for (const MenuItem& item : kMenuItems) {
    if (!items.empty()) items += ",";
    items += "{\"name\":" + Quote(item.name) + ",\"caption\":" + Quote(item.caption) + "}";
  }
  return "{\"caption\":" + Quote(kMenuCaption) + ",\"items\":[" + items + "]}";
}

}  // namespace

// The options start with one element chosen in each group, without an update: the page learns its
// starting selection from Layout(). The same object is handed to the module and the rules as the
// form and surface they work on, so what they set ends up in updates_.
WebWindow::WebWindow()
    : upDown_(*this, "op_UpDown", 2, 0),
      chr_(*this, "op_Chr", 3, kMiddleTrajectory),
      huukou_(*this, "op_Huukou", grid::kCellCount, grid::kLeft),
      module_(*this, *this, *this),
      clubs_(*this, project_),
      rules_(*this, *this, module_, clubs_) {
  // The numbers 2, 0 and 0 give "2.0.0".
  project_.VersionText =
      std::to_string(Major()) + "." + std::to_string(Minor()) + "." + std::to_string(Revision());
  // Controls hidden from the start never pass through SetVisible(), so they are entered here;
  // otherwise TakesFocus() would offer them the focus.
  for (const layout::Control& c : layout::Controls()) {
    if ((c.notes & layout::kHidden) != 0) hidden_.emplace(c.name);
  }
}

int WebWindow::Major() const { return SHOTCALC_VERSION_MAJOR; }
int WebWindow::Minor() const { return SHOTCALC_VERSION_MINOR; }
int WebWindow::Revision() const { return SHOTCALC_VERSION_PATCH; }

// Describes the start, not the present: texts, hidden and selected flags come from the tables, so
// a later call does not show what has changed since. It returns its object directly and leaves
// updates_ alone.
std::string WebWindow::Layout() const {
  std::string controls;
  for (const layout::Control& c : layout::Controls()) {
    if (!controls.empty()) controls += ",";
    controls += ControlJson(c);
  }
  controls += "," + CellsJson();
  return "{\"title\":" + Quote(WindowTitle(*this, project_)) +
         ",\"width\":" + json::Number(Px(layout::kClientWidth)) +
         ",\"height\":" + json::Number(Px(layout::kClientHeight)) +
         ",\"appTitle\":" + Quote(kApplicationTitle) + ",\"menu\":" + MenuJson() +
         ",\"characterKey\":" + Quote(std::string(1, kCharacterWindowLetter)) + ",\"controls\":[" +
         controls + "],\"characters\":" + CharacterWindowJson() + "}";
}

template <typename Handler>
std::string WebWindow::Run(Handler handler) {
  // Ended breaks off the handler wherever it stands. What was queued before it is still sent, with
  // "end" as the last update.
  try {
    handler();
  } catch (const Ended&) {
    Push("{\"op\":\"end\"}");
  }
  std::string out = "[";
  // With nothing queued the answer is "[]", so the page can read each answer as an array. Clearing
  // the queue keeps these updates out of the next answer.
  for (std::size_t i = 0; i < updates_.size(); ++i) out += (i > 0 ? "," : "") + updates_[i];
  updates_.clear();
  return out + "]";
}

// Null when no option group has that base name, as for the arrow pictures' "pict_Huukou".
WebWindow::Options* WebWindow::OptionsOf(std::string_view base) {
  for (Options* options : {&upDown_, &chr_, &huukou_}) {
    if (options->Base() == base) return options;
  }
  return nullptr;
}

// A name that is no box changes nothing.
void WebWindow::Typed(std::string_view box, std::string_view text) {
  for (Box& b : boxes_) {
    if (b.Name() == box) b.Typed(text);
  }
}

void WebWindow::Chosen(std::string_view option) {
  Options* options = OptionsOf(layout::BaseName(option));
  const int index = layout::IndexOf(option);
  // Checked here because Options::Chosen() throws on an index outside the group; a name that is no
  // option is passed over instead.
  if (options != nullptr && index >= 0 && index < options->Count())
    options->Chosen(static_cast<std::int16_t>(index));
}

void WebWindow::Ticked(bool ticked) { check_.Set(ticked); }

std::string WebWindow::Focused(std::string_view name) {
  return Run([&] { rules_.GotFocus(name); });
}

std::string WebWindow::Released(std::string_view name) {
  return Run([&] { rules_.MouseUp(name); });
}

std::string WebWindow::Clicked(std::string_view name) {
  return Run([&] {
    // The window answers these names itself; the rest go to the rules, whose answer whether
    // anything reacted is not needed here.
    if (name == "Command2" || name == "Quit") {
      End();
    } else if (name == "Version") {
      MsgBox(VersionMessage(project_), MsgIcon::Information, ExeName());
    } else if (name == "btn_option") {
      // This only asks for the character window to be opened; the choice made there comes back
      // through CharacterChosen().
      Push("{\"op\":\"characters\"}");
    } else {
      rules_.Click(name);
    }
  });
}

// Runs the cell rule that a mouse release on a cell would run, for a cell reached by key. Names
// from other groups do nothing.
std::string WebWindow::ArrowKey(std::string_view cell) {
  return Run([&] {
    if (layout::BaseName(cell) == "op_Huukou")
      rules_.CellRule(static_cast<std::int16_t>(layout::IndexOf(cell)));
  });
}

std::string WebWindow::CharacterChosen(int index) {
  return Run([&] {
    // Checked before narrowing: 65537 would turn into 1 and select a character nobody chose.
    // ApplyChrSel() then turns down numbers that fit but are not in the list.
    if (index >= std::numeric_limits<std::int16_t>::min() &&
        index <= std::numeric_limits<std::int16_t>::max())
      ApplyChrSel(static_cast<std::int16_t>(index), *this, project_);
  });
}

std::string WebWindow::KeepFocus(std::string_view had) {
  return Run([&] {
    // A control that is still shown and enabled keeps the focus, and the answer is "[]".
    if (!hidden_.contains(had) && !disabled_.contains(had)) return;
    const std::string next = NextInTabOrder(had, [&](std::string_view n) { return TakesFocus(n); });
    if (!next.empty()) Push(Update("focus", next));
  });
}

// Within an option group only the chosen button takes the focus: with op_Chr(1) chosen, op_Chr(0)
// and op_Chr(2) are passed over. Controls outside the groups need only be shown and enabled. The
// index is compared with Count() first because Value() throws beyond it.
bool WebWindow::TakesFocus(std::string_view name) {
  if (hidden_.contains(name) || disabled_.contains(name)) return false;
  const int index = layout::IndexOf(name);
  const Options* options = index >= 0 ? OptionsOf(layout::BaseName(name)) : nullptr;
  return options == nullptr ||
         (index < options->Count() && options->Value(static_cast<std::int16_t>(index)));
}

int WebWindow::FilterKey(std::string_view text, int code) {
  if (code < 0 || code > 0x7F) return 0;  // no ASCII character: none the rule lets through
  // The range check above keeps this cast exact; 65585 would otherwise become 49, the digit 1.
  // FilterNumberKey() changes keyAscii in place, and the result is the key to let through.
  std::int16_t keyAscii = static_cast<std::int16_t>(code);
  FilterNumberKey(text, keyAscii);
  return keyAscii;
}

// The empty text has to be let through separately, since the number form asks for at least one
// digit. A lone "." is refused, while "1." and ".5" pass.
bool WebWindow::Accepts(std::string_view text) { return text.empty() || IsNumberForm(text); }

void WebWindow::Box::SetText(std::string_view text) {
  // Stored as well as sent, so a rule that reads the box later in the same handler finds the new
  // text before the page has shown it.
  text_ = text;
  window_.Push(Update("text", name_, "\"value\":" + Quote(text)));
}

void WebWindow::Box::SetFocus() { window_.Push(Update("focus", name_)); }

WebWindow::Options::Options(WebWindow& window, std::string base, std::int16_t count,
                            std::int16_t selected)
    : window_(window), base_(std::move(base)), values_(static_cast<std::size_t>(count), false) {
  // at() throws if the starting element lies outside the group.
  values_.at(static_cast<std::size_t>(selected)) = true;
}

bool WebWindow::Options::Value(std::int16_t index) const {
  return values_.at(static_cast<std::size_t>(index));
}

void WebWindow::Options::Chosen(std::int16_t index) {
  // This must come before the loop: with a bad index the loop would clear all the elements and
  // leave the group with none chosen.
  values_.at(static_cast<std::size_t>(index));  // refuses an index outside the array
  for (std::size_t i = 0; i < values_.size(); ++i)
    values_[i] = (i == static_cast<std::size_t>(index));
}

// For a choice made by the rules. One made on the page comes in through Chosen() alone, as the
// page already shows it.
void WebWindow::Options::Select(std::int16_t index) {
  Chosen(index);
  window_.Push(Update("select", ElementName(base_, index)));
}

// The caption is sent and not kept.
void WebWindow::Caption::SetCaption(std::string_view caption) {
  window_.Push(Update("caption", name_, "\"value\":" + Quote(caption)));
}

void WebWindow::Caption::SetForeColor(Rgb color) {
  window_.Push(Update("color", name_, "\"value\":" + json::Colour(color)));
}

void WebWindow::SetVisible(std::string_view name, bool visible) {
  if (visible) {
    // erase() needs a real string here, while the lookups with contains() take the view as it is.
    hidden_.erase(std::string(name));
  } else {
    hidden_.emplace(name);
  }
  Push(Update("visible", name, std::string("\"value\":") + (visible ? "true" : "false")));
}

void WebWindow::SetEnabled(std::string_view name, bool enabled) {
  if (enabled) {
    disabled_.erase(std::string(name));
  } else {
    disabled_.emplace(name);
  }
  Push(Update("enabled", name, std::string("\"value\":") + (enabled ? "true" : "false")));
}

void WebWindow::SetBackColor(std::string_view name, Rgb color) {
  Push(Update("back", name, "\"value\":" + json::Colour(color)));
}

// The box is queued like any other update, so the handler runs on without waiting for it to be
// closed. Without a title the application's own is used; a title that is given but empty stays
// empty.
void WebWindow::MsgBox(std::string_view text, MsgIcon icon, std::optional<std::string_view> title) {
  const char* iconName = icon == MsgIcon::Error         ? "error"
                         : icon == MsgIcon::Information ? "information"
                                                        : "none";
  Push("{\"op\":\"message\",\"text\":" + Quote(text) + ",\"icon\":" + Quote(iconName) +
       ",\"title\":" + Quote(title ? *title : std::string_view(kApplicationTitle)) + "}");
}

void WebWindow::Hide() { Push("{\"op\":\"hide\"}"); }
void WebWindow::Show() { Push("{\"op\":\"show\"}"); }

}  // namespace shotcalc
