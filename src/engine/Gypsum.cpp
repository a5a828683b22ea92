#include "engine/Gypsum.h"
#include "base/Errors.h"
#include "engine/GypsumCommon.h"

namespace qv::engine {

using namespace detail;

int WorkSetCount(const WorkState &s)
{
    return roundCount((s.WorkSetFields.size() - 1) / 10.0);
}

void Calculate_Gypsum(WorkState &s, RunMode calcMode, const BoardPriceFn &boardPrice,
                      const std::function<void()> &price)
{
    const size_t k = currentSet(s);
    const int set = int(k);
    const double W = setValue(s, set, 8), L = setValue(s, set, 7), D = setValue(s, set, 6);
    const double N = setValue(s, set, 5), SW = setValue(s, set, 4), SL = setValue(s, set, 3);
    auto Q = [&](size_t i) -> Fixed & { return slot(s.WorkMaterialQty, i); };
    auto P = [&](size_t i) -> Fixed & { return slot(s.LineUnitPrice, i); };
    auto A = [&](size_t i) -> Fixed & { return slot(s.LineAmount, i); };

    // Every quantity of a set is that of one of its areas times the set's own count N, and reads
    // only the set's own sizes: a set is priced the same whatever sets come before it.
    // 1. Divisions across and along. A cornice or recess (H) does not change the spacing of the
    //    frame across the set, so the divisions are those of the set's width either way.
    s.SetSpansA[k] = roundCount(divide(W, SW));
    s.SetSpansB[k] = roundCount(divide(L, SL));
    const double a = s.SetSpansA[k], b = s.SetSpansB[k];
    // 2. Area (all N areas) and bays (of one area).
    s.SetArea[k] = workSetArea(W, L, N);
    s.ItemArea += s.SetArea[k];
    s.SetBays[k] = roundCount(b * a);
    // 3. Hangers at the inner crossings.
    addTo(Q(1), N * (b - 1) * (a - 1));
    A(1) = P(1) * Q(1);
    // 4.
    const double hangers = (a / 2) * (b - 1);
    addTo(Q(2), N * hangers);
    A(2) = P(2) * Q(2);
    Q(3) = Q(2);
    A(3) = P(3) * Q(3);
    // 5. Bolts only with a bolt part.
    if (s.BoltPartId == QLatin1String("xxxx")) {
        Q(4) = Fixed();
        Q(5) = Fixed();
    } else {
        addTo(Q(4), N * hangers);
        Q(5) = Q(4);
    }
    A(4) = P(4) * Q(4);
    A(5) = P(5) * Q(5);
    // 6. The perimeter in steps of 30 cm.
    addTo(Q(6), N * (2.0 * double(intDiv(L, 30)) + 2.0 * double(intDiv(W, 30))));
    A(6) = P(6) * Q(6);
    // 7. Hanging wire by the set's depth below the slab, for the set's own hangers.
    addTo(Q(10), N * D * hangers);
    A(10) = P(10) * Q(10);
    // 8-10. By the set's own area.
    addTo(Q(7), s.SetArea[k].toDouble() / 2.88 * 35);
    A(7) = P(7) * Q(7);
    addTo(Q(8), s.SetArea[k].toDouble() * 0.1);
    A(8) = P(8) * Q(8);
    addTo(Q(9), s.SetArea[k].toDouble() * 0.04);
    A(9) = P(9) * Q(9);
    // 11. Edge trim round each area.
    addTo(Q(11), N * (2 * L + 2 * W));
    A(11) = P(11) * Q(11);
    // 12. Frame profile.
    addTo(s.FrameLength, N * (L * (a - 1) + W * (b - 1)));
    A(12) = s.FrameLength * P(12);
    // 13. Boards: whole boards for one area, N times; every set's boards at the price of its own
    //     board part. The item's board amount is the sum over the sets calculated so far.
    s.SetBoards[k] = roundCount(N * double(roundCount(workSetArea(W, L, 1).toDouble() / 2.88 + 1)));
    Fixed boards;
    for (int i = 1; i <= set; ++i) {
        const Fixed p = boardPrice ? boardPrice(i) : P(13);
        if (i == set)
            P(13) = p;
        boards += p * Fixed::fromInt(s.SetBoards[size_t(i)]);
    }
    A(13) = boards;
    // 14.
    if (calcMode != RunMode::Materials && price)
        price();
}

}  // namespace qv::engine
