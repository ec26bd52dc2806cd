/*
 * Keeps what callers write through the control interfaces in plain members, to be read back later.
 * A text box passes focus requests to its form, which stores just the control's name, and the
 * message recorder samples the window's visibility at each call. Pointers from the name lookups
 * point into the form and die with it.
 */
#include "in_memory_form.h"

#include <ostream>

namespace shotcalc {

void MemoryTextBox::SetFocus() { form_.SetFocusTo(name_); }

// Throws std::out_of_range unless selected is below count; a negative one wraps to a huge index.
// With (3, 1) the values are false, true, false.
MemoryOptionArray::MemoryOptionArray(std::int16_t count, std::int16_t selected)
    : values_(static_cast<std::size_t>(count), false) {
  values_.at(static_cast<std::size_t>(selected)) = true;
}

bool MemoryOptionArray::Value(std::int16_t index) const {
  return values_.at(static_cast<std::size_t>(index));
}

void MemoryOptionArray::Select(std::int16_t index) {
  // Must precede the loop, which would otherwise clear every button for a bad index; the throw
  // keeps the old selection.
  values_.at(static_cast<std::size_t>(index));  // refuses an index outside the array
  for (std::size_t i = 0; i < values_.size(); ++i)
    values_[i] = (i == static_cast<std::size_t>(index));
}

std::int16_t MemoryOptionArray::Selected() const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (values_[i]) return static_cast<std::int16_t>(i);
  }
  return -1;
}

void RecordingMessageBoxes::MsgBox(std::string_view text, MsgIcon icon,
                                   std::optional<std::string_view> title) {
  ShownMessage shown;
  shown.text = text;
  shown.icon = icon;
  if (title) shown.title = std::string(*title);
  // Copied now, because the window may be shown or hidden before the record is read.
  shown.windowVisible = window_.Visible();
  shown_.push_back(std::move(shown));
}

std::ostream& operator<<(std::ostream& os, const ShownMessage& shown) {
  const char* icon = shown.icon == MsgIcon::Error         ? "error"
                     : shown.icon == MsgIcon::Information ? "information"
                                                          : "none";
  return os << "{\"" << shown.text << "\", icon " << icon << ", title "
            << (shown.title ? "\"" + *shown.title + "\"" : std::string("(application title)"))
            << (shown.windowVisible ? ", window visible}" : ", window hidden}");
}

InMemoryInputForm::InMemoryInputForm() : focus_("txt_UpDown") {
  anserLR_.SetForeColor(Rgb{0x00, 0x00, 0xFF});  // the side label is blue at load
}

MemoryTextBox* InMemoryInputForm::BoxNamed(std::string_view name) {
  for (MemoryTextBox* box : {&upDown_, &forCup_, &gerCarry_, &wind_, &inputKakudo_}) {
    if (box->Name() == name) return box;
  }
  return nullptr;
}

MemoryLabel* InMemoryInputForm::LabelNamed(std::string_view name) {
  for (const WrittenLabel& label : kResultLabels) {
    if (label.name == name) return &Label(label);
  }
  if (name == kChrSelLabel.name) return &Label(kChrSelLabel);
  return nullptr;
}

// The member pointer call dispatches virtually to this class's overrides, so the unchecked
// downcast holds.
MemoryLabel& InMemoryInputForm::Label(const WrittenLabel& label) {
  // Every label of this window is a MemoryLabel.
  return static_cast<MemoryLabel&>((this->*label.control)());
}

}  // namespace shotcalc
