// A control looked up by a name the layout lacks, or as the wrong kind, fails with its name.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <string_view>

#include "control_lookup.h"

namespace shotcalc::gui_test {
namespace {

class ControlLookup : public ::testing::Test {
 protected:
  QWidget parent_;
  QLabel* label_ = new QLabel(&parent_);
  WidgetsByName byName_{{"Label10", label_}};

  // The message of the failure of looking `name` up as a T, or "" if it did not fail.
  template <typename T>
  std::string FailureOf(std::string_view name) {
    try {
      ControlNamed<T>(byName_, name);
    } catch (const MissingControl& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ControlLookup, FindsTheControlOfItsNameAsItsKind) {
  EXPECT_EQ(ControlNamed<QLabel>(byName_, "Label10"), label_);
  EXPECT_EQ(ControlNamed<QWidget>(byName_, "Label10"), label_);
}

TEST_F(ControlLookup, AMistypedNameFailsWithTheName) {
  EXPECT_NE(FailureOf<QLabel>("Label01").find("Label01"), std::string::npos);
}

TEST_F(ControlLookup, AWrongKindFailsWithTheNameAndBothKinds) {
  const std::string failure = FailureOf<QLineEdit>("Label10");
  for (const char* part : {"Label10", "QLabel", "QLineEdit"}) {
    EXPECT_NE(failure.find(part), std::string::npos) << failure;
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
