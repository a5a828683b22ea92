#pragma once
// A long run's progress on a window's bar and label. The run holds the program until it ends, so
// the bar is painted at once rather than left to the event loop; but a run reports every formula
// line, cut piece or company, thousands of steps for a large job, and a paint on each step would
// cost the clerk seconds where the run itself takes milliseconds. Every step is set on the bar and
// label, so what they show is always the run's last step (beside a box the run raises too), but
// they are painted at once only on the first step and then at most every `ProgressPaintMs`.
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;

namespace qv {

constexpr int ProgressPaintMs = 50;

using RunProgress = std::function<void(int value, int maximum, const QString &label)>;

// Shows the steps on `bar` and `label` (either may be null), showing them both at the first step;
// until then they show nothing done (what an earlier run left on them is cleared).
RunProgress ProgressOn(QProgressBar *bar, QLabel *label);

}  // namespace qv
