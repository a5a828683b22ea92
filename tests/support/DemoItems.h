#pragma once
// Item codes of the demo company's designs and special items as their dialogs pack them.
#include <QString>
#include "engine/ItemCode.h"

namespace qv::test {

// A design's item: main and second colour 01, frame and sash thickness 05, the given glass and
// option list.
inline QString demoDesignCode(const QString &designId, const QString &glassType = QStringLiteral("01"),
                              const QString &glassSpec = QStringLiteral("01"),
                              const QString &options = QStringLiteral("0"))
{
    engine::DesignItemCode c;
    c.designId = designId;
    c.spec.mainColour = QStringLiteral("01");
    c.spec.secondColour = QStringLiteral("01");
    c.spec.frameThick = QStringLiteral("05");
    c.spec.sashThick = QStringLiteral("05");
    c.spec.glassType = glassType;
    c.spec.glassSpec = glassSpec;
    c.optionList = options;
    return c.pack();
}


// The design item's code with the material selection's ids as the spec dialog writes them.
inline QString withSpecIds(const QString &designCode, const QString &specId)
{
    return designCode.left(272) + specId + designCode.mid(284);
}

// A tempered pane (etctmp01), its sizes in millimetres, of one glass type and spec.
inline QString demoTemperedCode(qint64 widthMm, qint64 heightMm, const QString &glass = QStringLiteral("02"))
{
    engine::TemperedGlassCode t;
    t.designId = QStringLiteral("etctmp01");
    t.sizes = {widthMm, heightMm, 0, 0};
    t.glassTypeId = glass;
    t.glassSpecId = glass;
    return t.pack();
}

// A ceiling of one work set of 600 x 400 cm; composite: a cladding of one set of 300 x 240.
inline QString demoCeilingCode(bool composite = false)
{
    engine::GypsumItemCode g;
    g.composite = composite;
    g.frameGroupNo = composite ? 8 : 7;
    g.frameProfileField = composite ? QStringLiteral("00014") : QStringLiteral("00012");
    g.boltPartId = composite ? QStringLiteral("xxxx") : QStringLiteral("7004");
    const QString board = composite ? QStringLiteral("7032") : QStringLiteral("7031");
    if (composite)
        g.sets.push_back({board, QStringLiteral("X"), {300, 240, 20, 1, 60, 60, 0, 4, 2}});
    else
        g.sets.push_back({board, QStringLiteral("X"), {600, 400, 50, 1, 60, 40, 0, 0, 0}});
    return g.pack();
}

// A clear pane of 120 x 80 cm with one process.
inline QString demoProcessCode()
{
    engine::GlassProcessItemCode c;
    c.glassTypeId = QStringLiteral("01");
    c.glassSpec = QStringLiteral("01");
    c.thickCode = QStringLiteral("05");
    c.sizes = {120, 80, 0, 0, 0, 0};
    c.processes = {{QStringLiteral("01"), QStringLiteral("AA")}};
    return c.pack();
}

}  // namespace qv::test
