// Start-up: the version text, the refusal beside an earlier instance, and what the lock's
// answer means for the start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "in_memory_form.h"
#include "instance_lock.h"
#include "start_up.h"

namespace shotcalc {
namespace {

TEST(VersionText, JoinsTheThreeNumbersInPlainDecimal) {
  EXPECT_EQ(MakeVersionText(InMemoryApp(2, 0, 0)), "2.0.0");
  // Parts of several digits come out whole and unpadded: 10, 4 and 123 give 10.4.123.
  EXPECT_EQ(MakeVersionText(InMemoryApp(10, 4, 123)), "10.4.123");
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  const char* answerStart;  // null: no answer, the window opens
};

// GoogleTest finds this by argument-dependent lookup and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersHelpAndVersionAndIgnoresTheRest) {
  const CommandLineCase& c = GetParam();
  const auto answer = CommandLineAnswer(c.args, "shotcalc", "2.0.0");
  if (c.answerStart == nullptr) {
    EXPECT_FALSE(answer.has_value());
    return;
  }
  ASSERT_TRUE(answer.has_value());
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // test for a prefix; the help may go on after kHelpStart.
  EXPECT_EQ(answer->rfind(c.answerStart, 0), 0u) << *answer;
  // kHelpStart stops before any line end, so for the help cases this is what checks the final
  // newline.
  EXPECT_EQ(answer->back(), '\n');
}

const char* const kHelpStart =
    "使い方: shotcalc [-h | --help | -v | --version]\nUsage: shotcalc [-h | --help | -v | "
    "--version]";

// The order of the words decides: --help before --version gives the help, -v before -h the
// version. Words are compared whole and by case, so --versions, -vh and -V open the window as if
// nothing had been given.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(
        CommandLineCase{"None", {}, nullptr},
        CommandLineCase{"Version", {"--version"}, "shotcalc 2.0.0\n"},
        CommandLineCase{"Help", {"--help"}, kHelpStart},
        CommandLineCase{
            "AfterQtsOwnOptions", {"-platform", "offscreen", "--version"}, "shotcalc 2.0.0\n"},
        CommandLineCase{"ShortVersion", {"-v"}, "shotcalc 2.0.0\n"},
        CommandLineCase{"ShortHelp", {"-h"}, kHelpStart},
        CommandLineCase{"TheFirstOfTheTwoCounts", {"--help", "--version"}, kHelpStart},
        CommandLineCase{"TheFirstShortOneCounts", {"-v", "-h"}, "shotcalc 2.0.0\n"},
        CommandLineCase{"AnythingElseIsIgnored", {"--verbose", "-x", "file"}, nullptr},
        CommandLineCase{"OnlyTheWholeWord", {"--versions", "-help", "-vh", "-V", "-H"}, nullptr}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// A number other than the table's 2.0.0 shows that the answer carries the argument and no fixed
// text.
TEST(CommandLineVersion, IsTheVersionTextItIsGiven) {
  EXPECT_EQ(CommandLineAnswer({"--version"}, "shotcalc", "10.4.123"), "shotcalc 10.4.123\n");
}

class Start : public ::testing::Test {
 protected:
  // Must stand before messages, which is built with a reference to it; members are initialised in
  // the order of their declaration.
  MemoryWindow window;
  RecordingMessageBoxes messages{window};
  InMemoryApp app;
};

TEST_F(Start, AloneItReturnsWithoutAWord) {
  CheckPrevInstance(app, messages);
  EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(Start, RefusedItCallsTheRunningCopyToTheFrontAfterTheBoxAndThenEnds) {
  app.SetPrevInstance(true);
  // A count that one refusal cannot reach, so a callback that never ran leaves 99 and fails the
  // comparison with 1.
  std::size_t boxesBeforeTheCall = 99;
  int calls = 0;
  EXPECT_THROW(CheckPrevInstance(app, messages,
                                 [&] {
                                   // Taken inside the callback, because the count after the call
                                   // would be 1 in either order; a raise ahead of the box would
                                   // record 0.
                                   boxesBeforeTheCall = messages.Shown().size();
                                   ++calls;
                                 }),
               ProcessEnded);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(boxesBeforeTheCall, 1u);
}

TEST_F(Start, AloneItCallsNobody) {
  int calls = 0;
  CheckPrevInstance(app, messages, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

// Without a callback the refusal still shows its box and ends, with the plain text that the
// Answers case below expects too.
TEST_F(Start, BesideAnEarlierInstanceItSaysSoAndEnds) {
  app.SetPrevInstance(true);
  EXPECT_THROW(CheckPrevInstance(app, messages), ProcessEnded);
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0].text, "本アプリケーションは既に起動されています。");
  EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(messages.Shown()[0].title, "shotcalc");
}

// Whether the running copy answered at its socket: where it did not, the box says that its
// window cannot be brought to the front, and nothing is sent to it.
struct RaisableCase {
  const char* name;
  bool answers;
  const char* text;
  // Raise requests expected: 1 when the copy answers, 0 when it does not.
  int raises;
};

void PrintTo(const RaisableCase& c, std::ostream* os) {
  *os << "the running copy " << (c.answers ? "answers" : "does not answer") << ": box \"" << c.text
      << "\", " << c.raises << " raise request(s)";
}

class RefusedWhenTheRunningCopy : public Start,
                                  public ::testing::WithParamInterface<RaisableCase> {};

TEST_P(RefusedWhenTheRunningCopy, TellsWhetherItsWindowComesToTheFront) {
  const RaisableCase& c = GetParam();
  app.SetPrevInstance(true);
  int asked = 0, raises = 0;
  EXPECT_THROW(CheckPrevInstance(
                   app, messages, [&] { ++raises; },
                   [&] {
                     ++asked;
                     return c.answers;
                   }),
               ProcessEnded);
  // Asked once, so the box's text and the decision to raise rest on the same answer.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(raises, c.raises);
  // Stops the test here when the count is wrong, since the lines below index the first box.
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0].text, c.text);
  EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(messages.Shown()[0].title, "shotcalc");
}

INSTANTIATE_TEST_SUITE_P(
    Copy, RefusedWhenTheRunningCopy,
    ::testing::Values(RaisableCase{"Answers", true, "本アプリケーションは既に起動されています。",
                                   1},
                      RaisableCase{"DoesNotAnswer", false,
                                   "本アプリケーションは既に起動されています。\r\n"
                                   "起動中のウィンドウを前面に出すことができません。",
                                   0}),
    [](const ::testing::TestParamInfo<RaisableCase>& info) { return info.param.name; });

TEST_F(Start, AloneItAsksNobodyWhetherItCanBeRaised) {
  int asked = 0;
  CheckPrevInstance(
      app, messages, [] {},
      [&] {
        ++asked;
        // False is the answer that would change the box's text, yet with no earlier instance
        // neither question nor box may come.
        return false;
      });
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(messages.Shown().empty());
}

struct LockCase {
  const char* name;
  InstanceLock::Result result;
  bool earlierRuns;
  const char* said;  // a part of the message, or null for none
};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << "lock " << c.name << ": " << (c.earlierRuns ? "an earlier copy runs" : "none runs")
      << ", message " << (c.said == nullptr ? "none" : std::string("saying ") + c.said);
}

class WhatTheLockGave : public Start, public ::testing::WithParamInterface<LockCase> {};

// Takes the lock's result as a value, so the failures can be tested without a real lock.
TEST_P(WhatTheLockGave, AnswersAndTellsTheUserWhenTheCheckCannotBeMade) {
  const LockCase& c = GetParam();
  EXPECT_EQ(EarlierInstanceRuns(c.result, messages, "shotcalc"), c.earlierRuns);
  if (c.said == nullptr) {
    EXPECT_TRUE(messages.Shown().empty());
    return;
  }
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_NE(messages.Shown()[0].text.find(c.said), std::string::npos);
  // Both failing results return false, so the start goes on, and the box has to tell the user that
  // as well.
  EXPECT_NE(messages.Shown()[0].text.find("このまま起動します。"), std::string::npos);
  EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(messages.Shown()[0].title, "shotcalc");
}

// HeldByOther is true but silent here: the box for the refusal comes from CheckPrevInstance, and a
// message at this point would make it two.
INSTANTIATE_TEST_SUITE_P(
    Results, WhatTheLockGave,
    ::testing::Values(LockCase{"Acquired", InstanceLock::Result::Acquired, false, nullptr},
                      LockCase{"HeldByOther", InstanceLock::Result::HeldByOther, true, nullptr},
                      LockCase{"NoUserFolder", InstanceLock::Result::NoUserFolder, false,
                               "二重起動を確認できません"},
                      LockCase{"Failed", InstanceLock::Result::Failed, false, "作成できません"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shotcalc
