#pragma once
// The design catalogue's add windows with their boxes filled as a clerk fills them: a design option
// of the sliding work type ("option"), a design group ("g") or a work type of the sliding group
// ("dsl2"), named `name`. The test presses OK (pressOk) as often as its clerk does.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmAddOption.h"
#include "support/Controls.h"

namespace qv::test {

inline std::unique_ptr<QDialog> filledEntryWindow(const QString &kind, const QString &name)
{
    if (kind == QLatin1String("option")) {
        auto d = std::make_unique<frmAddOption>(nullptr, QStringLiteral("sl2s01"));
        QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtAddOption")), name);
        return d;
    }
    auto d = std::make_unique<frmAddBrand>();
    d->load(kind);
    if (kind != QLatin1String("g")) {
        child<QComboBox>(*d, QStringLiteral("cboJobType_0"))->setCurrentIndex(1);
        child<QComboBox>(*d, QStringLiteral("cboJobType_1"))->setCurrentIndex(1);
    }
    QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtBrandName")), name);
    return d;
}

inline void pressOk(QDialog &d) { child<QPushButton>(d, QStringLiteral("OKButton"))->click(); }

}  // namespace qv::test
