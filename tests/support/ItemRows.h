#pragma once
// An item row added to a job the way an item dialog gives it: through the workspace's operation
// (JobWorkspace::writeItemRow), which the item grid then shows. The item grid has no cell to
// write; a plain grid of texts (an engine test's) takes engine::AddPriceRow (support/GridShows.h).
#include <QString>
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "support/DemoItems.h"
#include "support/GridShows.h"
#include "job/JobWorkspace.h"

namespace qv::test {

// A number of a row as a dialog's box hands it on (the test's figure as written; a text that is no
// number is none).
inline engine::InputNumber Given(const QString &text)
{
    const auto v = parseOptionalNumber(text);
    return v ? engine::GivenNumber(*v, text) : engine::InputNumber{text, std::nullopt, text.trimmed().isEmpty()};
}
inline job::ItemRowInput RowInput(const QString &userCode, const QString &description, const QString &width,
                                  const QString &height, const QString &quantity, const QString &itemCode,
                                  const QString &specIndex = QString(), const QString &specId = QString())
{
    return job::ItemRowInput{userCode, description, Given(width), Given(height), Given(quantity), itemCode, specIndex, specId};
}
// An extra charge's row as its dialog gives it: its value, and whether it is its price per set.
inline job::ItemRowInput RowInput(const QString &userCode, const QString &description, const QString &width,
                                  const QString &height, const QString &quantity, const QString &itemCode,
                                  const QString &specIndex, const QString &specId, const QString &chargeMoney,
                                  bool chargeFixed)
{
    job::ItemRowInput in = RowInput(userCode, description, width, height, quantity, itemCode, specIndex, specId);
    in.chargeMoney = parseOptionalNumber(chargeMoney);
    in.chargeFixed = chargeFixed;
    return in;
}
// A width, height or quantity typed into a cell of the item grid, as the cell hands it on: read
// once by the row's domain; false when the domain refuses it or nothing changed.
inline bool TypeNumber(job::JobWorkspace &ws, int row, int col, const QString &text)
{
    const auto v = engine::TryItemValue(ws.domainOf(row, col), text);
    return v && ws.setItemNumber(row, col, *v);
}

inline int AddItemRow(job::JobWorkspace &ws, const QString &userCode, const QString &description, const QString &width,
                      const QString &height, const QString &quantity, const QString &itemCode,
                      const QString &specIndex = QString(), const QString &specId = QString())
{
    return ws.writeItemRow(0, RowInput(userCode, description, width, height, quantity, itemCode, specIndex, specId));
}

inline int AddItemRow(job::ItemGrid &grid, const QString &userCode, const QString &description, const QString &width,
                      const QString &height, const QString &quantity, const QString &itemCode,
                      const QString &specIndex = QString(), const QString &specId = QString())
{
    return AddItemRow(grid.workspace(), userCode, description, width, height, quantity, itemCode, specIndex, specId);
}

inline int AddItemRow(GridModel &grid, const QString &userCode, const QString &description, const QString &width,
                      const QString &height, const QString &quantity, const QString &itemCode,
                      const QString &specIndex = QString(), const QString &specId = QString())
{
    return engine::AddPriceRow(grid, userCode, description, width, height, quantity, itemCode, specIndex, specId);
}

// A sliding window of two sets, a casement and a fixed charge of 500, as the item dialogs give
// them, with the material selection as the spec dialog lists it: positions and the ids they name.
inline void WriteThreeItemJob(job::JobWorkspace &ws)
{
    const QString spec = QStringLiteral("010000010001"), specId = QStringLiteral("010103030101");
    const auto code = [&specId](const char *design) { return withSpecIds(demoDesignCode(QString::fromLatin1(design)), specId); };
    ws.writeItemRow(0, RowInput(QStringLiteral("SW-2P"), QStringLiteral("หน้าต่างห้องนอน"), QStringLiteral("160"),
                                QStringLiteral("110"), QStringLiteral("2"), code("sl2s0101"), spec, specId));
    ws.writeItemRow(0, RowInput(QStringLiteral("CW-1"), QStringLiteral("หน้าต่างห้องน้ำ"), QStringLiteral("60"),
                                QStringLiteral("100"), QStringLiteral("1"), code("opno0101"), spec, specId));
    ws.writeItemRow(0, RowInput(QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                                QStringLiteral("1"), engine::ExtraChargeCode{0, 500}.pack(), spec,
                                QStringLiteral("010110100101"), QStringLiteral("500.00"), true));
}

}  // namespace qv::test
