#pragma once
// An item picked onto the counter window's bill as the clerk keys it: the kind into its box, Enter
// in the entry box, the pick expression and Enter in the search window (the entry's Thai is put
// in: Qt Test types no Thai).
#include <QLineEdit>
#include <QtTest>
#include "base/forms/ShowModal.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "support/Controls.h"

namespace qv::test {

inline void TypeCounterPick(frmSale &w, const QString &kind, const QString &entry, const QString &expression)
{
    auto *code = child<QLineEdit>(w, QStringLiteral("txtCode"));
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, kind);
    auto *supply = child<QLineEdit>(w, QStringLiteral("txtSupply"));
    supply->setFocus();
    supply->setText(entry);
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *search = qobject_cast<frmSale2 *>(d);
        if (!search) return int(QDialog::Rejected);
        auto *select = child<QLineEdit>(*search, QStringLiteral("txtSelect"));
        QTest::keyClicks(select, expression);
        QTest::keyClick(select, Qt::Key_Return);
        return search->result();
    });
    QTest::keyClick(supply, Qt::Key_Return);
    SetModalRunner(previous);
}

}  // namespace qv::test
