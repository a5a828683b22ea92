#pragma once
// How a window learns what is stored after a press whose answer it did not get (base/WriteToken.h).
// After message 138 the window keeps the token and its own copy of what it pressed. Once the store
// answers that the press is stored (a press again meets message 141 for the changes made since, or
// the window is about to give its record up: closed, a new record, another opened, another store
// pressed), the window's state is set from that record: shown stored, from the copy it pressed, and
// the token dropped. A stored record is then never offered to drop, entered again or shown as not
// saved, and no question is asked for a record the store already holds.
#include <QByteArray>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include "base/Prompt.h"
#include "base/WriteToken.h"

namespace qv {

// The outcome of the press pending on `token`, asked of the server within the wait: its record at
// the version the press's own write left (the token dropped), or nothing when it is not stored (the
// token is no longer pending: the next press stores anew) or no press is pending. Message 138 when
// the server cannot be asked within the wait: nothing is known, and the token stays pending.
std::optional<StoredRecord> LearnPendingPress(const QString &companyDb, WriteToken &token);

// Before a window gives its record up or presses another store: the press pending on `token` is
// asked of the store; stored, `show` sets the window's state from its record and the clerk is told
// it is saved. True then. The store not answering is told (138), and the window goes on as with a
// record not saved. Nothing pending: false, nothing asked.
bool LearnStoredPress(const QString &companyDb, WriteToken &token, const std::function<void(const StoredRecord &)> &show);

// A window's press and its own copy of what the press sent (`Pressed`; none for a window that
// moves on from a stored record as after a save), with what the window shows once it knows the
// press stored: `show(stored, pressed)`.
template <class Pressed = std::monostate>
class PendingPress {
public:
    using ShowStored = std::function<void(const StoredRecord &stored, const Pressed &pressed)>;
    explicit PendingPress(ShowStored show) : show_(std::move(show)) {}

    WriteToken token;
    bool pending() const { return token.pending(); }

    // Runs the window's store of `sent`: store(token). Message 141: the press of message 138 is
    // stored as it was pressed then; the window shows that record, and the message goes on to the
    // caller, who tells the clerk the changes since are not stored. Message 138: the window keeps
    // its copy of what went out (a press again that met 138 before it went out keeps the first).
    template <class Store>
    decltype(auto) press(const Pressed &sent, Store &&store)
    {
        try {
            return store(token);
        } catch (const StoredAsPressedBefore &e) {
            shown(e.record());
            throw;
        } catch (const QvError &e) {
            if (e.number() == err::StoreOutcomeUnknown && token.pressedContent() != content_) {
                pressed_ = sent;
                content_ = token.pressedContent();
            }
            throw;
        }
    }

    template <class Store>
    decltype(auto) press(Store &&store)
    {
        return press(Pressed(), std::forward<Store>(store));
    }

    // Before the window gives its record up or presses another store (LearnStoredPress).
    bool learn(const QString &companyDb)
    {
        return LearnStoredPress(companyDb, token, [this](const StoredRecord &record) { shown(record); });
    }

    // Before the window lets its record go (closed, a new record, another opened): the press is
    // learned as above. False while its outcome is still not known (message 138 told): the window
    // keeps its record and the token, so the clerk's next press finds what is stored instead of
    // storing it a second time, and nothing is offered to drop that may be stored.
    bool settled(const QString &companyDb)
    {
        learn(companyDb);
        return !pending();
    }

    // The record on screen is given up for another: the next press is a new record's.
    void drop()
    {
        token.drop();
        pressed_ = Pressed();
        content_.clear();
    }

private:
    void shown(const StoredRecord &record)
    {
        const Pressed pressed = std::exchange(pressed_, Pressed());
        drop();
        show_(record, pressed);
    }

    ShowStored show_;
    Pressed pressed_;
    QByteArray content_;  // the digest of what pressed_ sent, as the token keeps it
};

}  // namespace qv
