// How long a press of the calculate button takes until the result labels are painted: the
// main window as the program builds it, two worked shots in turn so that every press changes
// the results, the median over many presses. Run under a real display (the start-up
// benchmark's script gives it its own Xvfb) or offscreen. Prints the figures; writes nothing.
//
//   bench_click [presses]
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frm_input.h"
#include "qt_controls.h"
#include "start_up.h"

namespace {

using Clock = std::chrono::steady_clock;

// Any message box means the shots below were refused or warned about: the press would then
// measure the box, not the calculation.
class NoMessages final : public shotcalc::MessageBoxes {
 public:
  void MsgBox(std::string_view text, shotcalc::MsgIcon, std::optional<std::string_view>) override {
    std::fprintf(stderr, "bench_click: unexpected message box: %.*s\n",
                 static_cast<int>(text.size()), text.data());
    std::exit(1);
  }
};

// The inputs of one shot.
struct Shot {
  std::int16_t upDown;  // 0 higher, 1 lower
  const char* height;
  const char* distance;
  const char* carry;
  std::int16_t trajectory;  // 0 low, 1 middle, 2 high
  const char* wind;
  std::int16_t cell;
};

// Two worked shots that differ in five of the six results and in the colour of the side.
constexpr std::array<Shot, 2> kShots = {{
    {0, "10", "150", "180", 1, "4", 1},
    {1, "5", "140", "160", 0, "6", 9},
}};

constexpr std::array<const char*, 6> kResultLabels = {"lab_AnserPawer",     "lab_AnserMass",
                                                      "lab_AnserLR",        "lab_AnserWindLen",
                                                      "lab_AnserUpDownLen", "lab_deg"};

// Notes which of the result labels have been painted since it was last reset.
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(const std::vector<QLabel*>& labels) : labels_(labels) {
    for (QLabel* label : labels_) label->installEventFilter(this);
    painted_.assign(labels_.size(), false);
  }
  void Reset() { std::fill(painted_.begin(), painted_.end(), false); }
  bool Painted(std::size_t i) const { return painted_[i]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (labels_[i] == watched) painted_[i] = true;
      }
    }
    return false;
  }

 private:
  std::vector<QLabel*> labels_;
  std::vector<bool> painted_;
};

void Enter(shotcalc::frm_Input& form, const Shot& shot) {
  form.op_UpDown().Select(shot.upDown);
  form.op_Chr().Select(shot.trajectory);
  form.op_Huukou().Select(shot.cell);
  form.txt_UpDown().SetText(shot.height);
  form.txt_ForCup().SetText(shot.distance);
  form.txt_GerCarry().SetText(shot.carry);
  form.txt_Wind().SetText(shot.wind);
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int presses = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (presses < 1) {
    std::fprintf(stderr, "usage: bench_click [presses]\n");
    return 1;
  }

  NoMessages messages;
  shotcalc::ProjectState project;
  shotcalc::QtApp app(2, 0, 0);
  project.VersionText = shotcalc::MakeVersionText(app);
  shotcalc::frm_Input form(project, messages, app);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "bench_click: the window was never shown\n");
    return 1;
  }

  auto* command1 = qobject_cast<QPushButton*>(form.Control("Command1"));
  std::vector<QLabel*> labels;
  for (const char* name : kResultLabels)
    labels.push_back(qobject_cast<QLabel*>(form.Control(name)));
  if (command1 == nullptr || std::find(labels.begin(), labels.end(), nullptr) != labels.end()) {
    std::fprintf(stderr, "bench_click: the window lacks Command1 or a result label\n");
    return 1;
  }
  PaintWatch watch(labels);

  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(presses));
  for (int press = 0; press < presses; ++press) {
    Enter(form, kShots[static_cast<std::size_t>(press) % kShots.size()]);
    // The typing is painted before the press, outside the measurement.
    QCoreApplication::processEvents();
    std::vector<QString> before;
    for (QLabel* label : labels) before.push_back(label->text());
    watch.Reset();

    const Clock::time_point start = Clock::now();
    QTest::mouseClick(command1, Qt::LeftButton);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (labels[i]->text() != before[i]) changed.push_back(i);
    }
    // The first press after start writes labels that were empty; every press after that
    // changes at least the power.
    if (changed.empty()) {
      std::fprintf(stderr, "bench_click: press %d changed no result\n", press + 1);
      return 1;
    }
    const auto allPainted = [&] {
      return std::all_of(changed.begin(), changed.end(),
                         [&](std::size_t i) { return watch.Painted(i); });
    };
    while (!allPainted()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (Clock::now() - start > std::chrono::seconds(5)) {
        std::fprintf(stderr, "bench_click: press %d: the results were never painted\n", press + 1);
        return 1;
      }
    }
    const Clock::time_point end = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }

  const double median = Percentile(ms, 0.5);
  std::printf("calculate press to result labels painted, %d presses (%s)\n", presses,
              qPrintable(QGuiApplication::platformName()));
  std::printf("  median %.3f ms   90th percentile %.3f ms   slowest %.3f ms\n", median,
              Percentile(ms, 0.9), Percentile(ms, 1.0));
  std::printf("  one frame is 16.7 ms: the median is %.1f%% of it\n", median / 16.7 * 100.0);
  return 0;
}
