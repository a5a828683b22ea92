#pragma once
// Designs of a work type as the design editor reads and stores them: the name list, the next
// design number, opening one design, and the save into every target database (the login's own
// company database, or each database of the maintainer's group). A save is whole or nothing per
// database: design row, pictures and pricing-defaults row in one transaction. The design number
// of a new design is drawn at the save under the lock of its work type's jobrunning row and
// never gives an id that is stored already.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <QHash>
#include "base/GroupPress.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/TargetDatabases.h"
#include "engine/PieceRecord.h"

namespace qv {
class GridModel;
}

namespace qv::designs {

struct DesignHeader {
    QString id;
    QString code;
    QString name;
};
// A design as the lists show it to the clerk: "SW-2P : หน้าต่างบานเลื่อน 2 บาน".
QString DesignLabel(const QString &code, const QString &name);
// A design as a message names it ("แบบงาน SW-2P : หน้าต่างบานเลื่อน 2 บาน"): by its code and name as the
// lists show them, never by its internal id, which no window shows; by that id only when nothing
// else is known of it (`label` empty).
QString DesignNamed(const QString &label, const QString &designId);
// The work type's designs in ji_no order (the editor's name list).
QList<DesignHeader> DesignsOfWorkType(const QString &db, const QString &jobTypeCode);
// The designs whose work type begins with prefix (the open-design list), in ji_no order.
QList<DesignHeader> DesignsOfWorkTypePrefix(const QString &db, const QString &prefix);
// The explanation stored with a design (ji_comment); empty when there is no such design.
QString DesignComment(const QString &db, const QString &designId);

// The design number a new design of the work type gets: one above both jobrunning's last number
// and the largest number of the work type's stored design ids. Throws QvError(100) past 99
// (a design id holds two digits).
int NextDesignNo(const QString &db, const QString &jobTypeCode);
// What a draw of a new design's number reads in one company (catalogue::GroupDraw).
catalogue::GroupDraw::Read DesignDrawReads(const QString &jobTypeCode);
// The number a new design saved over these companies draws: free in each, and held there by no
// stopped publish. Past 99 the message names the company that is full.
int NewDesignNo(const QStringList &targets, const QString &jobTypeCode);
// The work-type key followed by the number as two digits.
QString DesignId(const QString &jobTypeCode, int designNo);

// Where a stored design was first made, the same in every company a publish gave it to: the
// database and id it was made under ("qv_company00003/sl2s0102"). A design stored before origins
// were kept has none: its code stands for it ("~" + code), which the designs one publish gave the
// companies share and a design another company made under the same number does not (the first
// save that writes it keeps that). Empty when the database does not hold the design.
QString DesignOrigin(const QString &db, const QString &designId);

// A stored design as opening reads it. Throws RecordGone (3001) for a design deleted since it was listed, named as
// `listedAs` (DesignLabel of the list's row), and QvError(9) for piece records that cannot be read.
struct OpenedDesign {
    QString id, code, name, comment;
    qint64 version = 0;  // the version read (base/RecordVersion)
    QString origin;  // DesignOrigin
    QByteArray image;
    std::vector<engine::PieceRecord> records;
    engine::RuleForm ruleForm = engine::kRuleForm;  // how the records hold a glass row's step
};
OpenedDesign OpenDesign(const QString &db, const QString &designId, const QString &listedAs = {});
// The version of the design in each target, as read now (0 where it is not stored): what the
// editor that opens it keeps for its saves over those companies (DesignSave::readVersions). A
// target that does not answer is left out: not read.
QHash<QString, qint64> DesignVersions(const QStringList &targets, const QString &designId);

// What the editor hands to a save.
struct DesignSave {
    bool addMode = true;
    QString jobTypeCode;   // add mode
    QString designId;      // edit mode: the open design
    QString code;
    QString name;
    // Edit mode: the open design as the editor's list shows it (DesignLabel), what names it when
    // it is gone; the code and name typed when empty.
    QString listedAs;
    QString comment;
    // New picture bytes; a null array leaves the column as it is (empty when the design is new).
    QByteArray image, bigImage, horImage, verImage;
    // Add mode: production, installation, consumables %, operating %, profit %.
    std::array<double, 5> pricing{0, 0, 0, 10, 30};
    int lengthMultiplier = 1;
    // Edit mode: the database the editor read the design from, the version it read there and the
    // login saving. A design saved there at another desk since is not written over (140).
    QString readDb;
    qint64 readVersion = 0;
    // Edit mode over a group: the version of the design in each other company as the editor read
    // it when it opened the design (DesignVersions); a company missing here was not read, and a
    // copy of the design there is not written over (146).
    QHash<QString, qint64> readVersions;
    QString login;
    // The window's press of the design (kept while the design stays open): what its earlier saves
    // stored, company by company, with the version each of its own writes left; each save adds to
    // it. A company where it holds a version is claimed at that version, never at the one read at
    // the opening nor at the one found now. In add mode after a save that stopped part way (Cancel
    // after a failed database, message 131, 132 or 138) it holds the id that save drew and its
    // token: the new save finishes that same design, brought up to date where this press stored
    // it (asked by the token, never by the number, which another desk may have taken meanwhile)
    // and inserted where it is missing; stored nowhere, a new number is drawn. Null: SaveDesign
    // keeps one for its own Retry.
    GroupPress *press = nullptr;
    // Edit mode: the origin of the design the window opened (OpenedDesign::origin); a company
    // whose design of that id has another origin is left alone. Empty: the origin in the first
    // target holding the design.
    QString origin;
};

// Everything built from the grid before any database is written. Throws QvError(100) for an empty
// name, ";" or "|" in the code, name-independent rows referring to missing lines; QvError(13) for
// a cell that cannot be read as a number (e.g. the empty grid).
struct DesignText {
    QString source;
    QString option;
};
DesignText BuildDesignText(const DesignSave &save, const GridModel &grid, const QString &designId);

// Per-database result of a new design: the record numbers it got there.
struct SavedDesign {
    QString designId;
    qint64 makerId = 0;
};

// Add mode, one database, inside the caller's transaction (RunOnTargetDatabases' turn): jobrunning, jobitem with its pictures
// and its origin (save.origin, else this database and the new id), maker. The
// number was agreed beforehand (NextDesignNo over all targets); when this database holds it
// already (a stored id or a larger jobrunning number) the save is refused with
// QvError(DuplicateKey) (message 132) and nothing is written here. numberHeld: the number belongs to an
// unfinished publish (the journal holds it), so only a stored id refuses it, and a larger
// running number stays as it is.
SavedDesign SaveNewDesignIn(const QString &db, const DesignSave &save, int designNo, const DesignText &text,
                            bool numberHeld = false);
// Edit mode, one database, inside the caller's transaction: code and name renamed (jobitem and maker) where they
// differ from what is stored, source, option list, description and new pictures. A design of no
// stored origin keeps the one its code gave it before a rename (DesignOrigin). A database
// without the design is refused with QvError(3021) (SaveDesign passes such a database over). The
// design must still be at the version the save claims in db (DesignClaim; message 140 naming the
// company otherwise, nothing written); without a claim (a new design's save finishing a publish
// another window began) its version moves on all the same, so a desk there that read the design
// before this save is refused (140), not let write it back. Returns the version the save leaves.
qint64 SaveDesignChangesIn(const QString &db, const DesignSave &save, const DesignText &text);
// The version a save of the design claims in db: the one its window's own earlier write left there
// (save.press; a new design's save that stopped part way finishes only over what it stored, as it
// left it), else in edit mode the one read when the design was opened (readVersion in readDb,
// readVersions elsewhere). None for a new design's save where its window wrote nothing. A company
// the editor did not read when it opened the design (it did not answer then): message 146 naming
// it, so nothing is written over a copy whose version then is not known.
std::optional<qint64> DesignClaim(const QString &db, const DesignSave &save, const QString &designId);

// The whole save over the target databases, in their order, each database whole or nothing
// (RunOnTargetDatabases: Retry/Cancel titled by the company number, shown once the group's draw
// lock is let go; Retry runs the save again as a new press). Add mode draws the design
// number free in every target, in every company of options.drawOver (the login's group) and in the
// publish journal. Throws QvError before anything is
// written for what BuildDesignText refuses, and 100 for a 100th design. Edit mode passes over a
// target that lacks the design (SaveOutcome::skipped) and goes on with the next. No save, edit or
// publish, updates a company's design of the id whose origin differs from the saved design's
// (SaveOutcome::foreign): it is left as it is.
//
// Before any company is written, the save claims the design's version in every company holding
// the same design (DesignClaim): a company whose copy was saved at another desk since refuses the
// whole save with message 140 naming that company and that save (SaveOutcome::changedElsewhere),
// and nothing is written anywhere, so the companies keep one design and no desk's change is lost
// without a word. Each company's turn claims again inside its transaction. The versions the
// save's own writes leave go to save.press, so pressed again (Retry, or Save after a save that
// stopped part way) it claims them where it wrote.
//
// Publish journal (account table designpub): a save over several companies first records the
// design id, its code, its pricing defaults (maker mk_3 to mk_7) and the companies; the rows go
// when every company holds the design. An entry belongs to its list of companies: only a save
// whose target list is that same list reads or finishes it (another group, or a company outside
// the group, has designs under the same ids and codes as a matter of course); a save reaching one
// of its companies only keeps off the number it holds there. While the rows are there, a save of
// the design over that list finishes it: an add-mode save of the work type with the same code (or
// the id the window's press drew) takes that id, its pricing defaults become the journal's and are
// written to every company, those holding the design already too; an edit-mode save of the id
// inserts the design where it is missing (pictures taken from a company holding it) and gives
// every company the journal's defaults. Two desks publishing a new design at once get two
// numbers: the journal's record of a number is the reservation, and the desk that lost it draws
// the next.
struct SaveOutcome {
    bool completed = false;
    QString designId;
    int designNo = 0;    // add mode: the number drawn (kept by the editor when not completed)
    qint64 makerId = 0;  // add mode: the maker row's number in the last database written
    QStringList skipped; // edit mode: the targets passed over for lacking the design, in order
    // A publish over several companies stopped part way: the targets that lack the design, in
    // order (the next save of the design over the same companies finishes it there).
    QStringList missing;
    // The design was saved at another desk since this window read it or wrote it there (140 shown,
    // naming the company): nothing was written, or, when another desk saved it while the turns ran,
    // only in the companies before that one.
    bool changedElsewhere = false;
    qint64 version = 0;  // edit mode: the version the save left in save.readDb (0: not written there)
    // The targets holding a different design under the id (another origin), left alone, in order.
    QStringList foreign;
    // The origin of the design saved.
    QString origin;
};
SaveOutcome SaveDesign(const QStringList &targets, const DesignSave &save, const GridModel &grid,
                       const catalogue::ReplayOptions &options);

// What the editor tells the designer when a publish stopped part way: the companies that lack the
// design, and that saving again finishes it under the same id. Empty when none lacks it.
QString StoppedPublishText(const QString &designId, const QStringList &missing);

// What the Retry/Cancel box of a publish that stopped part way adds under the failure: Retry goes
// on into the companies that lack the design (named), Cancel leaves it in the companies it reached
// (named) and saving again in the same window finishes it under the same id. A company that did
// not answer (`unknown`) is named as not known to hold it, never as lacking it.
QString PublishRetryText(const QString &designId, const QStringList &reached, const QStringList &missing,
                         const QStringList &unknown = {});

// The words added to the saved message for the companies an edit-mode save passed over (named as
// their clerks know them, base/CompanyProfile.h); empty when there were none.
QString SkippedCompaniesText(const QStringList &skipped);
// The words added to the saved message for the companies that hold another design under the id
// (SaveOutcome::foreign), which the save left as they were; empty when there were none.
QString ForeignDesignText(const QString &designId, const QStringList &foreign);

}  // namespace qv::designs
