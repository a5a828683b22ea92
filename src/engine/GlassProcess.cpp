#include "engine/GlassProcess.h"
#include <algorithm>

namespace qv::engine {

void Calculate_GlassProcess(WorkState &w, RunMode calcMode,
                            const std::function<void()> &price)
{
    // The process lines, never more than the decoder sized arrays for.
    const int sized = int(std::min({w.ProcessBasis.size(), w.ProcessQty.size(), w.LineUnitPrice.size(),
                                    w.LineAmount.size()})) - 1;
    const int m = std::min(w.ProcessLineCount, sized);
    for (int i = 1; i <= m; ++i) {
        const size_t n = size_t(i);
        switch (w.ProcessBasis[n]) {
        case 0:  // per point
            w.LineAmount[n] = w.ProcessQty[n] * w.LineUnitPrice[n];
            break;
        case 1:  // per metre: the edge length in centimetres over the fixed divisor 100
            w.LineAmount[n] =
                Fixed::fromDouble(w.LineUnitPrice[n].toDouble() * (w.ProcessQty[n].toDouble() / 100.0));
            break;
        case 2:  // per square foot
            w.LineAmount[n] = w.ProcessQty[n] * w.LineUnitPrice[n];
            break;
        default:
            break;
        }
    }
    if (calcMode != RunMode::Materials && price)
        price();
}

}  // namespace qv::engine
