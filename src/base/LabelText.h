#pragma once
// The label-text table `language`: per window (three-letter form key) the captions of its labels
// in three languages. The label editor lists and edits them; rows come with the installation.
#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

// "lg_1".."lg_3" for a language number 1..3 (as text or number); empty for anything else.
QString LanguageColumn(const QString &languageCode);

// The texts of the active "all" rows in lg_no order, in the given language (the 2nd..4th name the
// three languages, the 5th is the caption of the editor's language label). Empty for a language
// code other than 1..3.
QStringList LoadSharedLabelTexts(const QString &companyDb, const QString &languageCode);

struct LabelRow {
    int no = 0;
    QString text[3];  // lg_1, lg_2, lg_3
};
// The active labels of a form key in lg_no order; the key "lgu" lists the shared keys "mdi", "mnu"
// and "all" instead.
std::vector<LabelRow> LoadLabels(const QString &companyDb, const QString &formKey);

}  // namespace qv
