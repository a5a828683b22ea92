#include "base/forms/RunProgress.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <memory>

namespace qv {

namespace {

struct Painter {
    QPointer<QProgressBar> bar;
    QPointer<QLabel> label;
    QElapsedTimer sincePaint;

    void step(int value, int maximum, const QString &text)
    {
        // Every step is shown (a box the run raises shows the step it stopped at), but painted at
        // once only when due; in between, the widgets take it without painting, and the event
        // loop paints what they hold when it next runs.
        const bool due = !sincePaint.isValid() || sincePaint.elapsed() >= ProgressPaintMs;
        const int top = std::max(1, maximum);
        if (bar) {
            // QProgressBar::setValue repaints by itself whenever its shown figure moves.
            const bool updates = bar->updatesEnabled();
            if (!due) bar->setUpdatesEnabled(false);
            bar->setRange(0, top);
            bar->setValue(std::min(value, top));
            bar->show();
            if (!due) bar->setUpdatesEnabled(updates);
        }
        if (label) {
            label->setText(text);
            label->show();
        }
        if (!due)
            return;
        if (bar) bar->repaint();
        if (label) label->repaint();
        sincePaint.start();
    }
};

}  // namespace

RunProgress ProgressOn(QProgressBar *bar, QLabel *label)
{
    auto painter = std::make_shared<Painter>();
    painter->bar = bar;
    painter->label = label;
    // A run starts from nothing done: the end of the window's last run left on its bar would show a
    // run that stops before its first step (a save whose key waits out another's lock) as done.
    if (bar) bar->reset();
    if (label) label->clear();
    return [painter](int value, int maximum, const QString &text) { painter->step(value, maximum, text); };
}

}  // namespace qv
