#include "base/forms/PressWindow.h"
#include "base/GroupPress.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include <QEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <utility>
#include <algorithm>
#include <vector>
#include <QWidget>

namespace qv {

namespace {

class ClosedWatch : public QObject {
public:
    ClosedWatch(QWidget *window, std::function<void()> then)
        : QObject(window), then_(std::move(then)), windowClass_(window->metaObject())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A dialog hides itself as it is destroyed (~QDialog), after its own members are gone:
        // the window is then no longer of the class that asked, and `then` would read what is gone.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == parent()
            && watched->metaObject() == windowClass_)
            then_();
        return false;
    }

private:
    std::function<void()> then_;
    const QMetaObject *windowClass_;
};

}  // namespace

void WhenClosed(QWidget *window, std::function<void()> then)
{
    new ClosedWatch(window, std::move(then));
}

namespace {

// Every press a window holds, settled as the window is closed or hidden, and before it lets its
// record go for another.
class HeldPresses : public QObject {
public:
    explicit HeldPresses(QWidget *window) : QObject(window), windowClass_(window->metaObject())
    {
        setObjectName(QStringLiteral("qvHeldPresses"));
        window->installEventFilter(this);
    }
    void hold(std::function<bool()> settle) { presses_.push_back(std::move(settle)); }
    bool settleAll()
    {
        bool all = true;
        for (const auto &settle : presses_)
            all = settle() && all;
        return all;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // As ClosedWatch: a dialog hiding as it is destroyed is no longer of its class.
        if (watched != parent() || watched->metaObject() != windowClass_) return false;
        const bool closing = event->type() == QEvent::Close
                             // Esc rejects a dialog without a close: refused the same way.
                             || (event->type() == QEvent::KeyPress && qobject_cast<QDialog *>(watched)
                                 && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape);
        if (closing) {
            if (!settleAll()) {
                if (event->type() == QEvent::Close) event->ignore();
                return true;
            }
            // The hide this close brings has nothing left to learn: a press left part way, which
            // the clerk chose to leave so, is not asked about twice. Not hidden after all (the
            // window kept itself open), the next hide learns again.
            settledForHide_ = true;
            QTimer::singleShot(0, this, [this] { settledForHide_ = false; });
            return false;
        }
        if (event->type() == QEvent::Show) settledForHide_ = false;
        if (event->type() == QEvent::Hide && !event->spontaneous() && !std::exchange(settledForHide_, false)) settleAll();
        return false;
    }

private:
    bool settledForHide_ = false;
    const QMetaObject *windowClass_;
    std::vector<std::function<bool()>> presses_;
};

HeldPresses *heldBy(QWidget *window)
{
    auto *held = window->findChild<HeldPresses *>(QStringLiteral("qvHeldPresses"), Qt::FindDirectChildrenOnly);
    return held ? held : new HeldPresses(window);
}

}  // namespace

void HoldPress(QWidget *window, std::function<bool()> settle)
{
    heldBy(window)->hold(std::move(settle));
}

bool SettlePresses(QWidget *window)
{
    auto *held = window->findChild<HeldPresses *>(QStringLiteral("qvHeldPresses"), Qt::FindDirectChildrenOnly);
    return !held || held->settleAll();
}

std::function<void()> HoldPress(QWidget *window, GroupPress &press, GroupLeaving leaving)
{
    return TellGroupPressWhenClosed(window, press, std::move(leaving.targets), std::move(leaving.keys),
                                    std::move(leaving.saved), std::move(leaving.finish), std::move(leaving.standing));
}


bool FinishPartWayAsNewPress(const GroupPress &own, const PartWayRecord &found, const std::function<void()> &saveOwn)
{
    if (!AskToFinishPartWay(found.holding, found.missing)) return false;
    // Stored part way by this window's own rows: their save finishes it, with the rest.
    if (own.holdsAnywhere(found.key)) {
        saveOwn();
        return false;
    }
    return true;
}

GroupPress PressOfPartWay(const PartWayRecord &found)
{
    GroupPress press;
    for (const QString &company : found.holding) press.takesUp(company, found.key, found.origin);
    return press;
}

bool PressOverPartWay(GroupPress &press, const std::function<std::optional<PartWayRecord>()> &find)
{
    // The press's own record, stored somewhere: its save finishes it under its own key.
    if (press.drawn() && press.holdsAnywhere(press.key())) return true;
    std::optional<PartWayRecord> found;
    if (!RunOrShowError([&] { found = find(); })) return false;
    if (!found) return true;
    if (!AskToFinishPartWay(found->holding, found->missing)) return false;
    press = PressOfPartWay(*found);
    press.drew(found->key);
    return true;
}

TellGroupPress TellGroupPressWhenClosed(QWidget *window, GroupPress &press, std::function<QStringList()> targets,
                                        std::function<QStringList()> keys,
                                        std::function<void(const QStringList &keys)> saved, std::function<void()> finish,
                                        FindStanding standing)
{
    if (!standing)
        standing = [&press](const QStringList &companies, const QStringList &rows) {
            // Stored part way, the record stands in some companies under its key: given up
            // silently, the clerk would add it again under a new key and those companies would
            // hold it twice.
            StandingPartWay out;
            for (const QString &db : companies)
                (std::any_of(rows.begin(), rows.end(), [&](const QString &k) { return press.holds(db, k); }) ? out.holding
                                                                                                          : out.missing)
                    << db;
            return out;
        };
    // True unless what the press stored could not be learned (138 told): the window then keeps
    // its record and its press, as every press of the door does.
    auto settle = [&press, targets = std::move(targets), keys = std::move(keys), saved = std::move(saved),
                   finish = std::move(finish), standing = std::move(standing)]() -> bool {
        // Each round is the clerk's answer to what the press stands at now: a finishing save that
        // stops part way again (138 cancelled, a refusal) is told again, never left silent.
        // A turn whose commit went unanswered is learned first: while the server still cannot say
        // whether it kept it (138), the window keeps the only word of a record some companies may hold.
        if (press.unknownLeft() && !RunOrShowError([&] { press.learnUnknown(); })) return false;
        for (;;) {
            const QStringList rows = keys ? keys() : press.drawn() ? QStringList{press.key()} : QStringList();
            if (rows.isEmpty()) return true;  // nothing pressed that is not known finished
            bool stored = false;
            StandingPartWay stands;
            try {
                try {
                    const QStringList companies = targets();
                    stored = press.storedEverywhere(companies, rows);
                    if (!stored)
                        stands = standing(companies, rows);
                } catch (const QvError &e) {
                    // What the clerk learns here is what his press stored: a server that does
                    // not answer (the group's companies not read, a turn not asked) leaves that
                    // not known, message 138, never a connection to mend.
                    if (e.number() != err::ConnectionFailed) throw;
                    throw QvError(err::StoreOutcomeUnknown, QStringLiteral("closed with its press not known: ") + e.detail());
                }
            } catch (const QvError &e) {
                ShowError(e);
                return e.number() != err::StoreOutcomeUnknown;
            }
            if (stored) {
                saved(rows);
                return true;
            }
            if (stands.holding.isEmpty()) return true;  // stored nowhere: the window shows it as not saved
            if (!AskToFinishPartWay(stands)) return true;
            // The press's own remaining turns, under its key, as Retry runs them; stopped again,
            // where it stands is asked here again, not told by the save as well.
            const CallerTellsStanding asksAgain;
            finish();
        }
    };
    HoldPress(window, settle);
    return [settle] { settle(); };
}

}  // namespace qv
