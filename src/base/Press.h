#pragma once
// The one door of every press: the only press header a window or a store includes.
//
// A window keeps one Press for the record it shows, from the clerk's press until the outcome is
// known or the record is given up. One way runs it, whatever the store:
//   press.run(db, [&](WriteToken &t) { ... });      a single company's store (its token);
//   press.run(db, [&](ClaimedPress &c) { ... });    rows claimed at the versions the window read;
//   press.run(db, [&](GroupPress &g) { ... });      a group's turns (a company alone: a group of one),
//                                                   the store adding its columns first where it has some.
// Every turn writes the press's token in its own transaction and records its outcome at its own
// commit; a press found stored by its token keeps everything it made (its rows, its columns, the
// versions its write left). The company a press ran in is kept with it, so the window learns it
// without saying where: HoldPress(window, press) learns the press however the window is left (its
// close box, Esc, a button that closes it, F2, a new record, another record: SettlePresses).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/ClaimedPress.h"
#include "base/GroupPress.h"
#include "base/PendingPress.h"
#include "base/StoreUnderWay.h"
#include "base/WriteToken.h"

class QWidget;
class QAbstractButton;

namespace qv {

// What a store is handed for rows claimed at the versions the window read, and for a group's turns:
// a window names them so, as the parameter of the store it runs (press.run(db, [&](PressRows &r) ...)),
// never by the press layer's own types, and never keeps one of its own.
using PressRows = ClaimedPress;
using PressTurns = GroupPress;

template <class Pressed = std::monostate>
class Press {
public:
    // What the window shows once it knows a press not answered (138) is stored: the record, and
    // the window's own copy of what it pressed then.
    using ShowStored = typename PendingPress<Pressed>::ShowStored;
    Press() : single_([](const StoredRecord &, const Pressed &) {}) {}
    explicit Press(ShowStored show) : single_(std::move(show)) {}

    // Runs the press in `db` through the store, as the store asks for it: its token, its claimed
    // rows or its group's turns. `sent` is the window's copy of what it presses (kept after 138).
    template <class Store>
    decltype(auto) run(const QString &db, const Pressed &sent, Store &&store)
    {
        const StoreUnderWay storing;  // the store's reads that wait out a lock stop the save (131)
        db_ = db;
        if constexpr (std::is_invocable_v<Store &, WriteToken &>)
            return single_.press(sent, std::forward<Store>(store));
        else if constexpr (std::is_invocable_v<Store &, ClaimedPress &>)
            return std::forward<Store>(store)(claimed_);
        else
            return std::forward<Store>(store)(group_);
    }
    template <class Store>
    decltype(auto) run(const QString &db, Store &&store)
    {
        return run(db, Pressed(), std::forward<Store>(store));
    }

    // A press was sent and its outcome is not known (message 138 was shown).
    bool pending() const { return single_.pending() || claimed_.pending(); }
    // Asks the company the press ran in whether a press not answered is stored; stored, the window
    // shows it and the clerk is told it is saved. False when nothing of it was stored or pending.
    bool learn()
    {
        if (db_.isEmpty()) return false;
        if (!tell_) return single_.learn(db_);
        return single_.pending() && tell_();
    }
    // Before the window lets its record go: the press learned as above. False while its outcome is
    // still not known (138 told): the window keeps its record, and the next press finds it.
    bool settled()
    {
        const bool single = db_.isEmpty() || (tell_ ? (learn(), !single_.pending()) : single_.settled(db_));
        const bool claimed = claimed_.settled();
        return single && claimed;
    }

    // For a record whose store tells what it found stored in words of its own (the job's save names
    // the job, and keeps on screen the changes made since the press): `tell` asks through stored(),
    // shows and tells it, and is true when it was stored. learn() and settled() run it in place of
    // ShowStored and the plain "saved".
    void tellStoredBy(std::function<bool()> tell) { tell_ = std::move(tell); }
    // The outcome of a single company's press not answered, asked where it ran: its record (the
    // token dropped), or nothing when it is not stored or none is pending. Throws 138 when the
    // server cannot be asked within the wait (the token stays).
    std::optional<StoredRecord> stored()
    {
        if (!single_.pending() || db_.isEmpty()) return std::nullopt;
        return LearnPendingPress(db_, single_.token);
    }
    // The record on screen is given up for another: the next press is a new record's (rows
    // claimed are learned first, so rows it stored are told saved).
    void drop()
    {
        single_.drop();
        claimed_.drop();
        group_.drop();
    }

    // The token of a single company's press, for a window that reads what its press sent.
    const WriteToken &token() const { return single_.token; }
    // The turns over the group, for a window that asks where its press stands.
    GroupPress &group() { return group_; }
    const GroupPress &group() const { return group_; }

private:
    QString db_;  // where the press last ran: where a press not answered is asked after
    std::function<bool()> tell_;
    PendingPress<Pressed> single_;
    ClaimedPress claimed_;
    GroupPress group_;
};

// The one window hook: learns the window's press however the window is left.
void HoldPress(QWidget *window, std::function<bool()> settle);
template <class Pressed>
void HoldPress(QWidget *window, Press<Pressed> &press)
{
    HoldPress(window, [&press] { return press.settled(); });
}

// A press over a group as its window is left with it not known finished (138, a Retry/Cancel box
// cancelled): asked whether it stored the rows of `keys` (none: the press's own key) in every
// company of `targets`; stored, `saved` runs with those keys; part way, the clerk is asked (144)
// to finish them now (`finish`, the window's own save of the same press) or told (145) where they
// stand. `standing`, when given, finds where they stand instead of the press's own turns.
struct GroupLeaving {
    std::function<QStringList()> targets;
    std::function<QStringList()> keys;
    std::function<void(const QStringList &keys)> saved;
    std::function<void()> finish;
    std::function<StandingPartWay(const QStringList &companies, const QStringList &keys)> standing = {};
};
// Returns the same check, for the window to make before it drops its press for another reason.
std::function<void()> HoldPress(QWidget *window, GroupPress &press, GroupLeaving leaving);
template <class Pressed>
std::function<void()> HoldPress(QWidget *window, Press<Pressed> &press, GroupLeaving leaving)
{
    return HoldPress(window, press.group(), std::move(leaving));
}

// The same entry typed again finds its record of the group stored part way (found by where it was
// made): message 144. False when the clerk says No (told 145), or when the record is the window's
// own press's (`own` stored it), whose own save `saveOwn` then finishes it with the rest of the
// window's rows. True when the window is to finish it now, as a press of its own (PressOfPartWay).
bool FinishPartWayAsNewPress(const GroupPress &own, const PartWayRecord &found, const std::function<void()> &saveOwn);
template <class Pressed>
bool FinishPartWayAsNewPress(const Press<Pressed> &own, const PartWayRecord &found, const std::function<void()> &saveOwn)
{
    return FinishPartWayAsNewPress(own.group(), found, saveOwn);
}
// The press that finishes a record stored part way: it passes over the companies holding it as
// over rows it stored. A store that draws the record's number gives it with drew().
GroupPress PressOfPartWay(const PartWayRecord &found);
// The same, as a window holds it: a press of its own over those companies.
template <class Pressed = std::monostate>
Press<Pressed> PressOverCompaniesOf(const PartWayRecord &found)
{
    Press<Pressed> press;
    press.group() = PressOfPartWay(found);
    return press;
}

// Before a window presses its new entry of the group: unless its press holds a record of its own
// already, the same entry stored part way by an earlier press (`find`, run under the windows' error
// handling) is offered to finish (144). Yes makes `press` that record's press under its key, so
// the window's save stores it where it is missing and nowhere twice; No tells 145. False when
// nothing is to be pressed (No, or `find` failed and was shown).
bool PressOverPartWay(GroupPress &press, const std::function<std::optional<PartWayRecord>()> &find);
template <class Pressed>
bool PressOverPartWay(Press<Pressed> &press, const std::function<std::optional<PartWayRecord>()> &find)
{
    return PressOverPartWay(press.group(), find);
}

// Before the window lets its record go for another (F2, a new record, another record or list
// opened): every press it holds is settled. False while one is still not known (138 told).
bool SettlePresses(QWidget *window);

// The window's button whose click saves a record: a held key's repeats, a double click and a press
// while the save runs are one press (base/forms).
void ConnectSavePress(QAbstractButton *button, std::function<void()> save);

}  // namespace qv
