#include "key_filter.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace shotcalc {
namespace {

// Types the keys into a box the way its key-press handler does: the rule sees the whole text
// before each key; an accepted backspace deletes the last character.
std::string TypeInto(std::string text, const std::u16string& keys) {
  for (char16_t key : keys) {
    std::int16_t code = static_cast<std::int16_t>(key);
    FilterNumberKey(text, code);
    if (code == 0) continue;
    if (code == kKeyBackspace) {
      if (!text.empty()) text.pop_back();
    } else {
      text.push_back(static_cast<char>(code));
    }
  }
  return text;
}

struct KeyCase {
  const char* name;
  std::string before;
  std::u16string keys;
  std::string after;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  // The keys as ASCII where they are printable, as U+ codes where not.
  std::ostringstream keys;
  for (const char16_t key : c.keys) {
    if (key >= 0x20 && key < 0x7F) {
      keys << static_cast<char>(key);
    } else {
      keys << "<U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
           << static_cast<unsigned>(key) << std::dec << '>';
    }
  }
  *os << c.name << ": keys " << keys.str() << " typed into \"" << c.before << "\" leave \""
      << c.after << '"';
}

class FilterNumberKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FilterNumberKeyTest, LeavesTheExpectedText) {
  EXPECT_EQ(TypeInto(GetParam().before, GetParam().keys), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FilterNumberKeyTest,
    ::testing::Values(KeyCase{"digits", "", u"0123456789", "0123456789"},
                      KeyCase{"second_point_dropped", "", u"1.5.", "1.5"},
                      KeyCase{"lone_point_typeable", "", u".", "."},
                      KeyCase{"signs_and_letters_dropped", "12", u"-+eE a", "12"},
                      KeyCase{"backspace_deletes", "150", u"\b\b", "1"},
                      KeyCase{"point_after_backspacing_the_point", "1.", u"\b.5", "1.5"},
                      KeyCase{"enter_and_tab_dropped", "3", u"\r\n\t", "3"},
                      KeyCase{"full_width_digit_and_point_dropped", "", u"\uFF11\uFF0E", ""},
                      KeyCase{"ideographic_full_stop_dropped", "2", u"\u3002", "2"},
                      KeyCase{"comma_types_the_point", "2", u",5", "2.5"},
                      KeyCase{"comma_after_a_point_dropped", "1.5", u",", "1.5"},
                      KeyCase{"point_after_a_comma_dropped", "", u"1,5.", "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterNumberKey, PointRefusedEvenOverASelectedPoint) {
  // The rule scans the whole text before the key: a selected "." about to be overwritten
  // still blocks a new one.
  std::int16_t code = '.';
  FilterNumberKey("1.5", code);
  EXPECT_EQ(code, 0);
}

TEST(FilterNumberKey, EachBoxScansItsOwnText) {
  // A point in the distance box does not block a point in the empty angle box.
  std::int16_t code = '.';
  FilterNumberKey("", code);
  EXPECT_EQ(code, '.');
}

}  // namespace
}  // namespace shotcalc
