// Tests of the case runner itself: how it reports a broken table, a case that differs, and
// how --print gives a table back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the built case runner as a child process through the shell and judges it by its exit code
// and by what it prints. Helpers build the paths of tables and fixtures and quote them,
// RunShotCases collects the result, and the tests compare it with expected pieces of text or with
// the table file itself. The exit codes expected are 0 when all cases agree, 1 when a case
// differs, and 2 when a table or the command line cannot be used.
struct Ran {
  // Stays -1 when the runner could not be started or did not exit normally, which no expected code
  // equals.
  int exit = -1;
  std::string output;  // stdout and stderr
};

// Keeps spaces and special characters in a path from the shell. The text must hold no single quote
// itself, as that would end the quoting.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The arguments go into the command as they are, so callers quote each path beforehand; this
// leaves room for options and several files in one string.
Ran RunShotCases(const std::string& args) {
  const std::string command = Quote(SHOT_CASES) + " " + args + " 2>&1";
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  // Reads to the end before pclose, so that a runner with much to say is neither blocked on a full
  // pipe nor cut off. The count from fread is used because the buffer has no terminating null.
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    ran.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code; the code can be taken from it only after a
  // normal exit.
  ran.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string Table(const std::string& name) { return std::string(CASES_DIR) + "/" + name; }

std::string ReadFile(const std::string& path) {
  // Binary, so that the bytes are compared as they stand in the file. A file that cannot be opened
  // gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file without its comment and blank lines, as --print gives a table back.
std::string WithoutComments(const std::string& text) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    // Done before the test for blank lines, so that a line holding just a carriage return counts
    // as blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // The last line gets its newline even where the file ends without one.
    kept += line + "\n";
  }
  return kept;
}

struct Outcome {
  const char* name;
  std::string args;
  int exit;
  // Pieces are looked for one by one, so their order in the output is not checked.
  std::vector<std::string> said;  // each must stand in the output
};

void PrintTo(const Outcome& outcome, std::ostream* os) { *os << outcome.name; }

class RunnerOutcome : public testing::TestWithParam<Outcome> {};

TEST_P(RunnerOutcome, ExitsAndReports) {
  const Outcome& want = GetParam();
  const Ran ran = RunShotCases(want.args);
  // EXPECT rather than ASSERT, so that a wrong exit code still lets the missing texts be listed.
  EXPECT_EQ(ran.exit, want.exit) << ran.output;
  for (const std::string& text : want.said)
    EXPECT_NE(ran.output.find(text), std::string::npos) << "missing: " << text << "\nin:\n"
                                                        << ran.output;
}

std::string Fixture(const std::string& name) { return Quote(Table("runner/" + name)); }

// A broken table outweighs a case that differs: wrong_fill.tsv alone exits with 1, but beside
// short_case.tsv the exit is 2, and its difference is still reported. In wrong_expectation.tsv two
// columns of one row are wrong, which gives two lines of report but counts as one case: 2 cases, 1
// differ.
INSTANTIATE_TEST_SUITE_P(
    , RunnerOutcome,
    testing::Values(
        Outcome{"wrong_label_and_focus",
                Fixture("wrong_expectation.tsv"),
                1,
                {"wrong_expectation.tsv:5: =lab_AnserPawer: expected \"87.18\", shown \"87.17\"",
                 "wrong_expectation.tsv:5: =focus: expected \"Command1\", shown \"txt_UpDown\"",
                 "2 cases, 1 differ"}},
        Outcome{"wrong_fill",
                Fixture("wrong_fill.tsv"),
                1,
                {"wrong_fill.tsv:4: =txt_GerCarry: expected \"93\", shown \"116\""}},
        Outcome{"short_case", Fixture("short_case.tsv"), 2, {"short_case.tsv:4:"}},
        Outcome{"unknown_column",
                Fixture("unknown_column.tsv"),
                2,
                {"unknown_column.tsv:1:", "=lab_Answer"}},
        Outcome{"missing_column",
                Fixture("missing_column.tsv"),
                2,
                {"missing_column.tsv:2:", "txt_InputKakudo"}},
        Outcome{"twice_named", Fixture("twice_named.tsv"), 2, {"twice_named.tsv:1:", "=focus"}},
        Outcome{"cell_out_of_range",
                Fixture("cell_out_of_range.tsv"),
                2,
                {"cell_out_of_range.tsv:3:", "op_Huukou"}},
        Outcome{"trajectory_out_of_range",
                Fixture("trajectory_out_of_range.tsv"),
                2,
                {"trajectory_out_of_range.tsv:2:", "op_Chr"}},
        Outcome{"check_box_not_a_number",
                Fixture("check_box_not_a_number.tsv"),
                2,
                {"check_box_not_a_number.tsv:2:", "chk_ManuHuukou"}},
        Outcome{
            "chrselno_list", Fixture("chrselno_list.tsv"), 2, {"chrselno_list.tsv:3:", "ChrSelNo"}},
        Outcome{"fill_with_shot_column",
                Fixture("fill_with_shot_column.tsv"),
                2,
                {"fill_with_shot_column.tsv:1:", "=lab_AnserPawer"}},
        Outcome{"no_header", Fixture("no_header.tsv"), 2, {"no_header.tsv:3:", "header"}},
        Outcome{"not_utf8", Fixture("not_utf8.tsv"), 2, {"not_utf8.tsv:3:", "UTF-8"}},
        Outcome{"crlf_lines", Fixture("crlf_lines.tsv"), 0, {"1 cases, 0 differ"}},
        Outcome{"missing_file", Fixture("no_such_table.tsv"), 2, {"no_such_table.tsv"}},
        Outcome{"no_file", "", 2, {"usage"}},
        Outcome{
            "print_broken_table", "--print " + Fixture("short_case.tsv"), 2, {"short_case.tsv:4:"}},
        // A broken table among good ones: the good ones are still checked, the exit is 2.
        Outcome{"broken_among_good",
                Quote(Table("request.tsv")) + " " + Fixture("short_case.tsv") + " " +
                    Fixture("wrong_fill.tsv"),
                2,
                {"request.tsv: 1 cases, 0 differ", "short_case.tsv:4:", "wrong_fill.tsv:4:"}}),
    [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// --print on a table that has every output column of its kind gives the table back unchanged,
// less its comments and blank lines.
class PrintReproduces : public testing::TestWithParam<const char*> {};

TEST_P(PrintReproduces, TheTable) {
  const std::string path = Table(GetParam());
  const Ran ran = RunShotCases("--print " + Quote(path));
  EXPECT_EQ(ran.exit, 0) << ran.output;
  // The output includes stderr, so even a warning beside a correct table fails here.
  EXPECT_EQ(ran.output, WithoutComments(ReadFile(path)));
}

INSTANTIATE_TEST_SUITE_P(, PrintReproduces,
                         testing::Values("request.tsv", "shot_result.tsv", "request_fill.tsv",
                                         "club_tables.tsv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may not hold a dot, so club_tables.tsv becomes
                           // club_tables.
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST(Print, AddsTheMissingOutputColumnsAfterTheOthers) {
  const Ran ran = RunShotCases("--print " + Fixture("partial_columns.tsv"));
  ASSERT_EQ(ran.exit, 0) << ran.output;
  std::istringstream lines(ran.output);
  std::string header, first, second, extra;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  // A third line after the header would mean that something besides the two cases was printed.
  EXPECT_FALSE(std::getline(lines, extra)) << "more lines than cases";
  // =lab_AnserMass keeps its place at the front although it is an output column; the outputs that
  // were missing follow after txt_InputKakudo.
  EXPECT_EQ(header,
            "=lab_AnserMass\top_UpDown\ttxt_UpDown\ttxt_ForCup\ttxt_GerCarry\top_Chr\ttxt_Wind\t"
            "op_Huukou\tchk_ManuHuukou\ttxt_InputKakudo\t=lab_AnserPawer\t=lab_AnserLR\t"
            "=lab_AnserLR.color\t=lab_AnserWindLen\t=lab_AnserUpDownLen\t=lab_deg\t"
            "=txt_InputKakudo\t=focus\t=messages");
  // The window's request, then a press with every box empty.
  EXPECT_EQ(first,
            "5.2\t0\t10\t150\t180\t1\t4\t1\t0\t\t87.17\t右に\t#FF00FF\t2.3\t-9.2\t0.5236\t\t"
            "txt_UpDown\t");
  // With no result the answer cells stay empty, but the label's colour, the focus and the message
  // are still printed.
  EXPECT_EQ(second,
            "\t0\t\t\t\t1\t\t0\t0\t\t\t\t#0000FF\t\t\t\t\tCommand1\t"
            "error/exe/hidden:カップまでの距離を入力してください。");
}

TEST(Print, NamesEachTableWhenGivenSeveral) {
  const std::string request = Table("request.tsv");
  const std::string fill = Table("request_fill.tsv");
  const Ran ran = RunShotCases("--print " + Quote(request) + " " + Quote(fill));
  ASSERT_EQ(ran.exit, 0) << ran.output;
  // With several tables a line of # and the path, as given on the command line, precedes each; a
  // single table is printed without one.
  EXPECT_EQ(ran.output, "# " + request + "\n" + WithoutComments(ReadFile(request)) + "# " + fill +
                            "\n" + WithoutComments(ReadFile(fill)));
}

// Printing fills the output columns with computed values, so reading them back as expectations
// must find no difference. That covers the added columns and the way cells are written.
TEST(Print, WhatItPrintsPassesACheck) {
  const Ran printed = RunShotCases("--print " + Fixture("partial_columns.tsv"));
  ASSERT_EQ(printed.exit, 0) << printed.output;
  const std::string path = std::string(BINARY_DIR) + "/partial_columns.printed.tsv";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the runner opens it.
  std::ofstream(path, std::ios::binary) << printed.output;
  const Ran checked = RunShotCases(Quote(path));
  EXPECT_EQ(checked.exit, 0) << checked.output;
}

}  // namespace
