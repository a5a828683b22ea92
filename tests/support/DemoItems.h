#pragma once
// Item codes of the demo company's designs as the item dialog packs them: main and second colour
// 01, frame and sash thickness 05, the given glass and option list.
#include <QString>
#include "engine/ItemCode.h"

namespace qv::test {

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

}  // namespace qv::test
