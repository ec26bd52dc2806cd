// The widgets of a window by their names in its layout table. A name the table does not hold,
// or a widget of another kind than the code expects, is a fault of the program: the window
// fails as it loads, with the control's name in the message, not at the first use of it.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shotcalc {

using WidgetsByName = std::map<std::string, QWidget*, std::less<>>;

// A control looked up by a name or as a kind that the layout does not have.
class MissingControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The control of that name as a T; throws MissingControl naming it otherwise.
template <typename T>
T* ControlNamed(const WidgetsByName& byName, std::string_view name) {
  const auto found = byName.find(name);
  if (found == byName.end()) {
    throw MissingControl("no control named " + std::string(name) + " in the layout");
  }
  T* control = qobject_cast<T*>(found->second);
  if (control == nullptr) {
    throw MissingControl("the control " + std::string(name) + " is a " +
                         found->second->metaObject()->className() + ", not a " +
                         T::staticMetaObject.className());
  }
  return control;
}

}  // namespace shotcalc
