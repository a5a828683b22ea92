#pragma once
// What a run of the engine makes of the items it calculates. The job's shared state keeps the
// mode as its letter (JobState::CalcMode), which modeLetter gives.
#include <QString>

namespace qv::engine {

enum class RunMode {
    None,       // no run: decoding or a single item outside a run
    Price,      // "P": the price run writes each item's price
    Materials,  // "A": the material requirement books every line into the job's lists
    Cutting,    // "C": the cutting list reads each item's lines
    Detail,     // "D": the calculation detail of one item, nothing written to the item grid
};

inline QString modeLetter(RunMode m)
{
    switch (m) {
    case RunMode::Price: return QStringLiteral("P");
    case RunMode::Materials: return QStringLiteral("A");
    case RunMode::Cutting: return QStringLiteral("C");
    case RunMode::Detail: return QStringLiteral("D");
    case RunMode::None: break;
    }
    return QString();
}

}  // namespace qv::engine
