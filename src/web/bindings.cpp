// The page's way into the window: one window for the page's lifetime, its calls by name.
#include <emscripten/bind.h>

#include <string>

#include "web_window.h"

namespace {

// The window is built by the first exported call that needs it and then stays, so what one call
// stores (typed text, a chosen option) is still there when a later click calculates.
shotcalc::WebWindow& TheWindow() {
  static shotcalc::WebWindow window;
  return window;
}

// Layout() answers with one JSON object. The calls below that return a string answer with a JSON
// array of updates, in the order the rules made them; the three void ones only tell the window
// what the page's control already shows.
std::string Layout() { return TheWindow().Layout(); }
void Typed(const std::string& box, const std::string& text) { TheWindow().Typed(box, text); }
void Chosen(const std::string& option) { TheWindow().Chosen(option); }
void Ticked(bool ticked) { TheWindow().Ticked(ticked); }
std::string Focused(const std::string& name) { return TheWindow().Focused(name); }
std::string Released(const std::string& name) { return TheWindow().Released(name); }
std::string Clicked(const std::string& name) { return TheWindow().Clicked(name); }
std::string ArrowKey(const std::string& cell) { return TheWindow().ArrowKey(cell); }
std::string CharacterChosen(int index) { return TheWindow().CharacterChosen(index); }
std::string KeepFocus(const std::string& had) { return TheWindow().KeepFocus(had); }
// This one and Accepts() are static rules on a text, so they neither need the window nor build it.
int FilterKey(const std::string& text, int code) {
  return shotcalc::WebWindow::FilterKey(text, code);
}
bool Accepts(const std::string& text) { return shotcalc::WebWindow::Accepts(text); }

}  // namespace

// The quoted names are what the page's script calls: renaming one here breaks the script when it
// runs, not this build.
EMSCRIPTEN_BINDINGS(shotcalc_window) {
  emscripten::function("layout", &Layout);
  emscripten::function("typed", &Typed);
  emscripten::function("chosen", &Chosen);
  emscripten::function("ticked", &Ticked);
  emscripten::function("focused", &Focused);
  emscripten::function("released", &Released);
  emscripten::function("clicked", &Clicked);
  emscripten::function("arrowKey", &ArrowKey);
  emscripten::function("characterChosen", &CharacterChosen);
  emscripten::function("keepFocus", &KeepFocus);
  emscripten::function("filterKey", &FilterKey);
  emscripten::function("accepts", &Accepts);
}
