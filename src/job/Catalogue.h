#pragma once
// The picture catalogue of the job window: catalogue groups (imggroup) and their work types
// (images) with their pictures and the number of designs of each (jobrunning), the rename in
// place, and which item dialog a work type opens.
//
// Pictures are decoded from their stored bytes in memory; an entry without bytes, or with bytes
// that are no picture, shows images/template.jpg of the program folder. No file is written or
// read at a path taken from the database.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>
#include "base/ClaimedPress.h"
#include "base/RecordVersion.h"

namespace qv::job {

struct WorkTypeEntry {
    QString no;     // im_no, the row its rename claims
    qint64 version = 0;  // as read: a rename claims it
    QString key;    // im_key, six characters
    QString name;   // im_desc
    QByteArray shown;  // its name and picture as read (CatalogueShown)
    int count = 0;  // its stored designs; a work type without any: jr_running (0 without a row)
    QImage picture;
    QString label() const;  // name + " [" + count + "]"
};

struct GroupEntry {
    QString no;         // ig_no, the row its rename claims
    qint64 version = 0; // as read: a rename claims it
    QString key;        // ig_key
    QString name;       // ig_desc
    QByteArray shown;   // its name and picture as read (CatalogueShown)
    QString thickSet;   // ig_thickset
    int count = 0;      // sum of the counts of the work types whose key begins with the group key
    QImage picture;
    std::vector<WorkTypeEntry> workTypes;  // in im_sort order
    QString label() const;
};

// The label of a catalogue entry: name + " [" + count + "]".
QString CatalogueLabel(const QString &name, int count);
// A confirmed label without the count the catalogue added: a trailing " [n]" is dropped.
QString StripCatalogueCount(const QString &label);

// The whole catalogue in ig_sort order (three statements). An empty imggroup gives an empty list.
// programDir: the folder of images/template.jpg.
std::vector<GroupEntry> LoadCatalogue(const QString &companyDb, const QString &programDir);
// The fallback picture (a null image when the file is missing too).
QImage CatalogueFallbackPicture(const QString &programDir);

// What a rename changes of an entry, as one value: its name and its picture (their digest as the
// server gives it, md5 of the picture's bytes, empty for none).
QByteArray CatalogueShown(const QString &name, const QString &pictureDigest);

// What the catalogue showed of its entries, as the window keeps it from its load: the version of
// each group (by ig_no) and work type (by im_no), moved on by its own renames, and what a rename
// changes of each as read (CatalogueShown), which another desk's save that only moved it in the
// catalogue's order leaves as it was.
struct CatalogueRead {
    ReadVersions groups, workTypes;
    QHash<QString, QByteArray> groupsShown, workTypesShown;
};
void NoteCatalogueRead(CatalogueRead &read, const std::vector<GroupEntry> &catalogue);

// Stores a renamed group or work type by its row (ig_no, im_no); the count is dropped from the
// label first. The row is claimed at the version `read` noted: a name or picture saved at another
// desk since is refused (RecordChanged, 140, naming that save) and nothing is written; one gone,
// RecordGone (3001). A save since that left the name and picture as `read` showed them (the order
// window's) is not refused: the rename claims the version it left, and writes the name alone.
// Stored, `read` notes the version the rename left. `press` is the window's
// (base/ClaimedPress.h): a rename whose commit went unanswered (138) is learned by its token.
// An empty row (no group chosen yet) or an empty name stores nothing and returns false.
bool RenameGroup(const QString &companyDb, const QString &groupNo, const QString &label, CatalogueRead &read,
                 const QString &login, ClaimedPress &press);
// The name of a group (or work type) row as stored now, with its version and its picture's digest
// (CatalogueShown); none when it is gone.
struct StoredEntryName {
    QString name;
    qint64 version = 0;
    QString picture;
    QByteArray shown() const { return CatalogueShown(name, picture); }
};
std::optional<StoredEntryName> ReadEntryName(const QString &companyDb, bool group, const QString &no);
bool RenameWorkType(const QString &companyDb, const QString &workTypeNo, const QString &label, CatalogueRead &read,
                    const QString &login, ClaimedPress &press);

// The item dialog a work type's double-click opens, by the end of its key; the item grid's
// double-click and the pop-up's edit hand the first six characters of the row's item code, so an
// extra-charge row ("ext...") goes back to the extra-charge dialog instead of the design dialog,
// which has no designs for it.
enum class ItemDialog {
    Gypsum,        // "gyp": frmJobGypsum, gypsum-ceiling set-up
    Composite,     // "cmp": frmJobGypsum, composite set-up
    GlassProcess,  // "gpj": frmJobGlsProcess
    Tempered,      // "etctmp": frmJobTemper
    Design,        // anything else: frmJobDetail
    ExtraCharge,   // "ext" (an extra-charge row of the item grid): frmAddWork
};
ItemDialog RouteWorkType(const QString &workTypeKey);

// The design commands of the work-type pop-up (add and edit design) are offered for every work
// type but "etcgyp", "etccmp" and "etcgpj".
bool DesignCommandsEnabled(const QString &workTypeKey);
// Select_Profile's test: a work type is chosen (six characters); otherwise message 108.
bool IsWorkTypeKey(const QString &key);

}  // namespace qv::job
