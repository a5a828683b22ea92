#include "engine/Composite.h"
#include "base/Errors.h"
#include "engine/GypsumCommon.h"

namespace qv::engine {

using namespace detail;

void Calculate_Composite(WorkState &s, RunMode calcMode, const BoardPriceFn &boardPrice,
                         const std::function<void()> &price)
{
    const size_t k = currentSet(s);
    const int set = int(k);
    const double W = setValue(s, set, 8), L = setValue(s, set, 7), D = setValue(s, set, 6);
    const double N = setValue(s, set, 5), SW = setValue(s, set, 4), SL = setValue(s, set, 3);
    const double AS = setValue(s, set, 1), AB = setValue(s, set, 0);
    auto Q = [&](size_t i) -> Fixed & { return slot(s.WorkMaterialQty, i); };
    auto P = [&](size_t i) -> Fixed & { return slot(s.LineUnitPrice, i); };
    auto A = [&](size_t i) -> Fixed & { return slot(s.LineAmount, i); };

    // As a ceiling's: the quantities of one area of the set times its own count N, read from the
    // set's own sizes only. The count multiplies the set's quantities, not its divisions (which
    // would make N areas N x N times the bays).
    // 1-2. Divisions, area (all N areas) and bays (of one area).
    s.SetSpansB[k] = roundCount(divide(W, SW));
    s.SetSpansA[k] = roundCount(divide(L, SL));
    const double a = s.SetSpansA[k], b = s.SetSpansB[k];
    s.SetArea[k] = workSetArea(W, L, N);
    s.ItemArea += s.SetArea[k];
    s.SetBays[k] = roundCount(a * b);
    const double bays = s.SetBays[k];
    // 3. Steel angles with bolts, only with a bolt part.
    if (s.BoltPartId == QLatin1String("xxxx"))
        Q(1) = Fixed();
    else
        addTo(Q(1), N * AS * bays);
    A(1) = P(1) * Q(1);
    // 4-9.
    addTo(Q(2), N * AB * bays);
    A(2) = P(2) * Q(2);
    addTo(Q(3), N * 2 * AB * bays);
    A(3) = P(3) * Q(3);
    addTo(Q(4), N * 4 * bays);
    A(4) = P(4) * Q(4);
    const double edge = L * (b + 1) + W * (a + 1);
    addTo(Q(5), N * edge);
    A(5) = P(5) * Q(5);
    addTo(Q(6), N * edge);
    A(6) = P(6) * Q(6);
    addTo(Q(7), N * AS * bays);
    A(7) = P(7) * Q(7);
    // 10. Frame profile.
    addTo(s.FrameLength, N * (L * b + D * bays + W * a));
    A(8) = s.FrameLength * P(8);
    // 11. Divisions one board covers, by the direction the set's boards are laid.
    const QString &boardField = setField(s, 10 * set - 9);
    const QChar dir = boardField.isEmpty() ? QChar() : boardField.back();
    const double bw = slot(s.BoardWidthCode, k), bl = slot(s.BoardLengthCode, k);
    if (dir == QLatin1Char('X')) {
        s.BoardSpansA = roundCount(double(intDiv(bw, SW)));
        s.BoardSpansB = roundCount(double(intDiv(bl, SL)));
    } else if (dir == QLatin1Char('Y')) {
        s.BoardSpansA = roundCount(double(intDiv(bl, SL)));
        s.BoardSpansB = roundCount(double(intDiv(bw, SW)));
    }
    // 12. Boards of one area, at least one, N times. The item's board amount is the sum over the
    //     sets calculated so far, each at the price of its own board part (not the last set's alone).
    const int16_t boards = roundCount(divide(bays, double(s.BoardSpansB) * double(s.BoardSpansA)));
    s.SetBoards[k] = roundCount(N * double(boards == 0 ? 1 : boards));
    Fixed total;
    for (int i = 1; i <= set; ++i) {
        const Fixed p = boardPrice ? boardPrice(i) : P(9);
        total += p * Fixed::fromInt(s.SetBoards[size_t(i)]);
    }
    A(9) = total;
    // 13.
    if (calcMode != RunMode::Materials && price)
        price();
}

}  // namespace qv::engine
