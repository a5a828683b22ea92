#pragma once
// The catalogue's groups (imggroup) and work types (images) as the catalogue dialogs change them:
// new entries with their keys, replaced pictures, and the display order. New entries and pictures
// go to every target database (the maintainer's group, or the login's own database), each database
// whole or nothing; the order changes the login's own database only, all rows or none.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>
#include "base/ClaimedPress.h"
#include "base/RecordVersion.h"
#include "base/GridModel.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/TargetDatabases.h"
#include "designs/EntryPress.h"

namespace qv::designs {

struct JobTypeEntry {
    QString code;
    QString name;
};
// The preset job types in jt_no order.
std::vector<JobTypeEntry> JobTypes(const QString &db);

// The key a new group gets: "u" + two digits, one above the largest "u"nn key of every target
// (u01 when there is none). The key a new work type of group + job type gets: the prefix + two
// digits, one above the largest of the prefix in every target (01 when none). Past 99: QvError(100).
// The adds draw over the targets and options.drawOver (the login's whole group), so a key names
// one entry in every company of the group.
QString NextGroupKey(const QStringList &targets);
QString NextWorkTypeKey(const QStringList &targets, const QString &groupKey, const QString &jobTypeCode);

// Adds a group (thickSet "0" or "1") or a work type with its name and picture (null: none) to every
// target. A target that holds the key already is reported (QvError(DuplicateKey), Retry/Cancel).
// Returns the key, empty when the user cancelled. Throws QvError(100) for a bad group key or job
// type code, before anything is written. `press` is the window's press (none: one of its
// own): a press again after a save that did not complete finishes this entry where it is missing,
// never a second.
QString AddCatalogueGroup(const QStringList &targets, const QString &name, const QString &thickSet,
                          const QByteArray &picture, const catalogue::ReplayOptions &options, GroupPress *press = nullptr);
QString AddWorkType(const QStringList &targets, const QString &groupKey, const QString &jobTypeCode,
                    const QString &name, const QByteArray &picture, const catalogue::ReplayOptions &options,
                    GroupPress *press = nullptr);

// The group of this name and thickness set, or the work type of this name of group + job type,
// that a save over `targets` stored in some of them only (its origin says so; message 145 told):
// its key and where it stands, for the window to finish it under its key instead of adding it
// again. Nothing for a group of one, or when no such entry stands part way.
std::optional<PartWayRecord> CatalogueGroupPartWay(const QStringList &targets, const QString &name, const QString &thickSet);
std::optional<PartWayRecord> WorkTypePartWay(const QStringList &targets, const QString &groupKey, const QString &jobTypeCode,
                                             const QString &name);

// What the picture window read of its entry in each company it reaches, as its save claims it:
// company -> the entry's row there (ig_no, im_no) and its version. A company that did not hold the
// entry, or did not answer, is not in it. `leftIn` gets, by company, the version a save left.
struct CataloguePictureRead {
    QHash<QString, std::pair<QString, qint64>> rows;
    QHash<QString, qint64> leftIn;
};
// Reads it for group key (kind "L") or work type key (kind "R") in every target; a company that
// does not answer now is left out (its copy is then never written over: message 146).
CataloguePictureRead ReadCataloguePicture(const QStringList &targets, const QString &kind, const QString &key);

// Replaces the picture of group key (kind "L") or work type key (kind "R") in every target, only
// where the entry is the one `readDb` (the window's company) holds under the key, known by where it
// was made: an entry of another identity under the key keeps its picture and is noted in `left`
// (for ShowSavedNaming). Each company's entry is claimed at the version `read` noted there: a name
// or picture saved at another desk since is refused (140 naming the company and that save), one
// never read there (146), and nothing of the turn is written. A target without the entry (another
// desk deleted it since it was listed) is reported naming it (RecordGone, 3001). QvError(13) when
// no picture was chosen. With the window's `press`, kept until the picture is stored everywhere, a
// save pressed again after one that stopped part way passes over the companies that press stored
// the same picture in, naming in `left` those a desk there saved the entry again since (its save
// stands), and finishes the others.
bool ReplaceCataloguePicture(const QStringList &targets, const QString &readDb, const QString &kind, const QString &key,
                             const QByteArray &picture, const catalogue::ReplayOptions &options, CataloguePictureRead &read,
                             const QString &login, catalogue::LeftAlone *left = nullptr, GroupPress *press = nullptr);

// What the order grid showed when it was read, kept by its window: each row's order and version by
// its row number. The order is saved at several desks: a save writes only the rows changed since.
struct CatalogueOrderRead {
    QHash<QString, qint64> sorts;  // row number -> the order shown
    ReadVersions versions;
};

// The orders typed in the grid, each as the order column's kind read it where it was typed: row
// number (column 2) -> order.
using TypedOrders = std::map<qint64, qint64>;

// The order grid mfgSort: column 0 order, 1 name, 2 row number. kind "L" lists the groups, "R" + a
// group key the group's work types. `read`, when given, is replaced by what this read showed.
void FillOrderGrid(GridModel &grid, const QString &db, const QString &kind, CatalogueOrderRead *read = nullptr);
// Writes the typed orders that differ from what `read` showed; a row left as read is not written,
// so another desk's order saved meanwhile stays. An order outside the column's 0 .. 2,147,483,647
// is refused (QvError(100)) before anything is written. Each row written is claimed at the version
// read: one saved at another desk since gives RecordChanged (140) naming that save, one gone
// RecordGone (3001). One statement writes every row, in one transaction: a failure stores
// nothing. On success `read` holds what was saved. Returns the rows written. `press` is the
// window's (base/ClaimedPress.h): a commit never answered is asked after by
// its token, and found stored the rows stand at the versions its own write left.
int SaveCatalogueOrder(const QString &db, const QString &kind, const TypedOrders &typed, CatalogueOrderRead &read,
                       const QString &login, ClaimedPress &press);

}  // namespace qv::designs
