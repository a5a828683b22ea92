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
        if (sincePaint.isValid() && sincePaint.elapsed() < ProgressPaintMs)
            return;
        const int top = std::max(1, maximum);
        // QProgressBar::setValue repaints by itself whenever its shown figure moves, so even the
        // figure is set only when the step is painted.
        if (bar) {
            bar->setRange(0, top);
            bar->setValue(std::min(value, top));
            bar->show();
            bar->repaint();
        }
        if (label) {
            label->setText(text);
            label->show();
            label->repaint();
        }
        sincePaint.start();
    }
};

}  // namespace

RunProgress ProgressOn(QProgressBar *bar, QLabel *label)
{
    auto painter = std::make_shared<Painter>();
    painter->bar = bar;
    painter->label = label;
    return [painter](int value, int maximum, const QString &text) { painter->step(value, maximum, text); };
}

}  // namespace qv
