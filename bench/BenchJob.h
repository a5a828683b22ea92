#pragma once
// The benchmarks' 500-item job of the demo designs, in several sizes and quantities.
#include <QString>
#include "support/DemoItems.h"

namespace qv::bench {

constexpr int JobItems = 500;

// Gives each item to `add` as an item dialog gives it (user code, description, width, height,
// quantity, item code).
template <class Add>
void fillJob(Add &&add)
{
    struct Kind {
        QString code;
        int width, height;
    };
    using test::demoDesignCode;
    const Kind kinds[] = {{demoDesignCode("sl2s0101", "01", "01", "0"), 160, 110},
                          {demoDesignCode("opno0101", "01", "02", "0"), 60, 120},
                          {demoDesignCode("opno0101", "01", "02", "21"), 60, 120},
                          {demoDesignCode("fixf0101", "02", "01", "0"), 120, 100}};
    for (int i = 0; i < JobItems; ++i) {
        const Kind &k = kinds[i % 4];
        add(QString(), QStringLiteral("item"), QString::number(k.width + 10 * (i % 7)),
            QString::number(k.height + 5 * (i % 5)), QString::number(1 + i % 3), k.code);
    }
}

}  // namespace qv::bench
