#pragma once
// What the item dialog shows of a work type: its designs in ji_no order with their pictures, the
// shown design's explanation and options, the ticked options as the item option list, and the
// hardware lists that the work-type key chooses (the hardware table below, kept as data).
// Pictures are decoded from their stored bytes in memory; a design without a picture, or whose
// bytes are no picture, gets images/invalid.jpg of the program folder. No file is named by a
// design id. Reads the company database, writes nothing.
#include <QImage>
#include <QString>
#include <vector>
#include "items/MaterialLists.h"

namespace qv::items {

struct DesignEntry {
    QString id;      // ji_jobid
    QString code;    // ji_jobcode
    QString name;    // ji_name
    QImage picture;  // decoded, or the fallback
    QString label() const;  // as the list shows it: "SW-2P : หน้าต่างบานเลื่อน 2 บาน"
};

// The designs of a work type in ji_no order. The fallback picture is read once per call.
std::vector<DesignEntry> LoadDesigns(const QString &db, const QString &workTypeKey, const QString &programDir);
QImage DesignFallbackPicture(const QString &programDir);

struct DesignOption {
    int number = 0;  // xp_no
    QString text;    // xp_desc
};
// The shown design's explanation and options from ji_comment and ji_option.
struct DesignDetail {
    QString comment;                    // ji_comment ("" when null)
    QString noOptionText;               // xp_desc of option 0
    QString itemOptionList = QStringLiteral("0");  // option 0's element as stored
    std::vector<DesignOption> options;  // the others, in stored order; numbers without xoption row left out
};
// Throws QvError: RecordGone (3001) naming the design as `listedAs` (its label in the list) when it was deleted since it
// was picked, 13 for an option element that is no number.
DesignDetail LoadDesignDetail(const QString &db, const QString &designId, const QString &listedAs);

// The option box text and the item option list of the ticked options, in list order: "0" and
// the no-option text when none is ticked.
struct OptionChoice {
    QString text;
    QString itemOptionList;
};
OptionChoice ChooseOptions(const std::vector<DesignOption> &options, const std::vector<bool> &ticked,
                           const QString &noOptionText);

// The hardware table: the first rule whose test matches the work-type key (group key = first
// three characters, job-type code = the fourth; compared exactly) fills the handle and add-on lists.
struct HardwareRule {
    int number = 6;
    QString handleTitle;
    QString handleSql;  // empty: no query
    QString addOnTitle;
    QString addOnSql;
    bool handleEnabled = false;
    enum class AddOn { Disabled, Enabled, EnabledWhenRows } addOn = AddOn::Disabled;
};
const HardwareRule &HardwareRuleFor(const QString &workTypeKey);

struct HardwareLists {
    int rule = 6;
    ListPair handle;  // title / "xxxx", then pt_desc / pt_field
    ListPair addOn;
    bool handleEnabled = false;
    bool addOnEnabled = false;
};
inline const QString NoPartId = QStringLiteral("xxxx");
HardwareLists LoadHardware(const QString &db, const QString &workTypeKey);

}  // namespace qv::items
