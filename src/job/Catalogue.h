#pragma once
// The picture catalogue of the job window: catalogue groups (imggroup) and their work types
// (images) with their pictures and the number of designs of each (jobrunning), the rename in
// place, and which item dialog a work type opens.
//
// Pictures are decoded from their stored bytes in memory; an entry without bytes, or with bytes
// that are no picture, shows images/template.jpg of the program folder. No file is written or
// read at a path taken from the database.
#include <QImage>
#include <QString>
#include <vector>

namespace qv::job {

struct WorkTypeEntry {
    QString key;    // im_key, six characters
    QString name;   // im_desc
    int count = 0;  // its stored designs; a work type without any: jr_running (0 without a row)
    QImage picture;
    QString label() const;  // name + " [" + count + "]"
};

struct GroupEntry {
    QString key;        // ig_key
    QString name;       // ig_desc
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

// Stores a renamed group or work type by its own key; the count is dropped from the label first.
// An empty key (no group chosen yet) or an empty name stores nothing and returns false.
bool RenameGroup(const QString &companyDb, const QString &groupKey, const QString &label);
bool RenameWorkType(const QString &companyDb, const QString &workTypeKey, const QString &label);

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
