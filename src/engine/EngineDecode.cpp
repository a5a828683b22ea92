// Decoding an item code into the working state, and the fixed calculators' items (gypsum,
// composite, glass processing) the decoded code hands its work sets to.
#include "engine/Engine.h"
#include <cmath>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "engine/EngineLines.h"
#include "engine/ItemDomain.h"
#include "engine/GlassShape.h"
#include "engine/GlassSheet.h"
#include "engine/ItemCode.h"

namespace qv::engine {

using namespace lineops;

// Unpacks an item code into the shared state s and prepares the items that have a fixed calculator
// instead of a formula. Design and tempered glass codes fill the same sizes, colour, glass and
// option fields, which the formula reads later. Gypsum, composite and glass processing codes leave
// a colon-separated text of work sets, so decoding has to come before the dispatch methods that
// read it. These size the one-based arrays, load prices and ids from the catalogue and call a
// calculator hook if one is set. For gypsum and composite, keepFixedItemMaterials then copies the
// finished lists out of s, multiplied by the row's quantity.
void Engine::decodeItem(const QString &code)
{
    const ItemKind kind = itemKindOf(code);
    switch (kind) {
    case ItemKind::ExtraCharge:
        throw QvError(err::InvalidArgument, QStringLiteral("an extra charge is not calculated"));
    case ItemKind::Design: {
        // A job repeats its designs and sizes: each code is unpacked once per engine.
        auto known = decodedDesigns_.constFind(code);
        // Unpacking happens before the insert, so a code that fails to unpack leaves no entry
        // behind.
        if (known == decodedDesigns_.constEnd())
            known = decodedDesigns_.insert(code, DesignItemCode::unpack(code));
        // The reference points into the cache, so nothing may be inserted into decodedDesigns_
        // while d is in use; the values needed later are copied into s.
        const DesignItemCode &d = *known;
        s.ItemDesignId = d.designId;
        s.FixedH1 = Fixed::fromInt(d.fixedH1);
        s.FixedH2 = Fixed::fromInt(d.fixedH2);
        s.FixedW1 = Fixed::fromInt(d.fixedW1);
        s.FixedW2 = Fixed::fromInt(d.fixedW2);
        // The ten panel sets are zero-based, unlike the engine's one-based line arrays. Etc2Win
        // relies on this: its set digit 1 reads index 0 and its set letter A reads index 9.
        for (int n = 0; n < 10; ++n) {
            s.PanelW[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].W);
            s.PanelH[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].H);
            s.PanelHT[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].HT);
            s.PanelHB[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].HB);
        }
        s.ColourId = d.spec.mainColour;
        s.Colour2Id = d.spec.secondColour;
        s.FrameThickId = d.spec.frameThick;
        s.SashThickId = d.spec.sashThick;
        s.GlassTypeId = d.spec.glassType;
        s.GlassSpecId = d.spec.glassSpec;
        s.HandlePartId = d.handlePartId;
        s.AddOnPartId = d.addOnPartId;
        s.ItemOptionText = d.optionList;
        // s carries over from item to item, so the flag must be cleared here or a design after a
        // tempered item would still count as tempered.
        s.TemperedGlass = false;
        return;
    }
    case ItemKind::TemperedGlass: {
        // Positions 9-272 follow the design layout; the item has no aluminium, no parts and no
        // options, and its glass ids sit at 279-282.
        const TemperedGlassCode t = TemperedGlassCode::unpack(code);
        s.ItemDesignId = t.designId;
        s.FixedH1 = Fixed::fromInt(t.sizes[0]);
        s.FixedH2 = Fixed::fromInt(t.sizes[1]);
        s.FixedW1 = Fixed::fromInt(t.sizes[2]);
        s.FixedW2 = Fixed::fromInt(t.sizes[3]);
        for (int n = 0; n < 10; ++n) {
            s.PanelW[size_t(n)] = Fixed::fromInt(t.slotDistances[size_t(n)]);
            // A tempered code carries one distance per slot, kept as the width; the heights are
            // zeroed so that no panel of the previous item shows through.
            s.PanelH[size_t(n)] = s.PanelHT[size_t(n)] = s.PanelHB[size_t(n)] = Fixed();
        }
        // With the colour at kAN, runLine passes over the frame and sash branches, and
        // beginFormula asks for the "00" price column alone.
        s.ColourId = s.Colour2Id = s.FrameThickId = s.SashThickId = kAN;
        s.GlassTypeId = t.glassTypeId;
        s.GlassSpecId = t.glassSpecId;
        s.HandlePartId = s.AddOnPartId = kNone4;
        // An option list holding just "0" matches no real option code, so optional lines drop out
        // unless they carry a tall sash value.
        s.ItemOptionText = QStringLiteral("0");
        s.TemperedGlass = true;
        return;
    }
    case ItemKind::Gypsum:
    case ItemKind::Composite: {
        const GypsumItemCode g = GypsumItemCode::unpack(code);  // refuses a malformed code
        s.ItemDesignId = code.left(8);
        s.FrameGroupNo = g.frameGroupNo;
        s.FrameProfileField = g.frameProfileField;
        s.BoltPartId = g.boltPartId;
        // The text is split at colons and piece 0 is whatever stands before the first colon, so
        // the sets begin at piece 1.
        s.WorkSetText = code.mid(20);
        s.WorkSetFields = s.WorkSetText.split(QLatin1Char(':'));
        return;
    }
    case ItemKind::GlassProcess: {
        const GlassProcessItemCode g = GlassProcessItemCode::unpack(code);
        s.ItemDesignId = code.left(8);
        s.GpjGlassTypeId = g.glassTypeId;
        // The two codes are joined here and taken apart again in dispatchGlassProcess by the first
        // two and last two characters, so the order of joining matters.
        s.GpjGlassSpec = g.glassSpec + g.thickCode;
        s.GpjShape = g.shape;
        s.GpjSize1 = store(g.sizes[0]);
        s.GpjSize2 = store(g.sizes[1]);
        s.GpjSize3 = store(g.sizes[2]);
        s.GpjSize4 = store(g.sizes[3]);
        s.GpjSize5 = store(g.sizes[4]);
        s.GpjSize6 = store(g.sizes[5]);
        s.WorkSetText = code.mid(46);
        s.WorkSetFields = s.WorkSetText.split(QLatin1Char(':'));
        return;
    }
    }
}

// ----- gypsum and composite ------------------------------------------------------------------

void Engine::dispatchWorkSets(bool composite)
{
    // Ten fields make a set, after piece 0: 21 pieces give 20 / 10 = 2 sets, whose first fields
    // are 1 and 11.
    const int n = cnt(double(s.WorkSetFields.size() - 1) / 10.0);
    sizeFromOne(s.SetArea, n);
    sizeFromOne(s.SetSpansA, n);
    sizeFromOne(s.SetSpansB, n);
    sizeFromOne(s.SetBays, n);
    sizeFromOne(s.SetBoards, n);
    sizeFromOne(s.BoardWidthCode, n);
    sizeFromOne(s.BoardLengthCode, n);
    // The fixed materials come first, then the frame, then the board: 7 + 2 = 9 lines for
    // composite, 11 + 2 = 13 for gypsum.
    const int lines = composite ? 9 : 13;
    const int fixedMaterials = composite ? 7 : 11;
    sizeFromOne(s.LineAmount, lines);
    sizeFromOne(s.LineUnitPrice, lines);
    sizeFromOne(s.WorkMaterialIds, composite ? 9 : 11);
    sizeFromOne(s.WorkMaterialQty, composite ? 9 : 11);
    // The number is padded to two digits, giving C01 to C07 or G01 to G11.
    for (int i = 1; i <= fixedMaterials; ++i)
        ref(s.WorkMaterialIds, i) = (composite ? QStringLiteral("C%1") : QStringLiteral("G%1")).arg(i, 2, 10, QLatin1Char('0'));

    const QString frameColumn = names::framePriceColumn(composite ? QStringLiteral("C") : QStringLiteral("F"), s.FrameGroupNo);
    // The counter lives in s so that the calculator, which receives the whole engine, can tell
    // which set it is working on.
    for (s.WorkSetNo = 1; s.WorkSetNo <= n; ++s.WorkSetNo) {
        const CatRow &frame = requireRow(catalogue.profileByField(s.FrameProfileField), [&] { return QStringLiteral("frame profile ") + s.FrameProfileField; });
        MakerRs = catalogue.maker(s.ItemDesignId);
        // The frame's price is divided by its al_uncl value; a zero there raises the division
        // error instead of giving an endless price.
        const Fixed framePrice = store(quotient(frame.number(frameColumn), frame.number(QStringLiteral("al_uncl"))));
        if (composite) {
            ref(s.LineUnitPrice, 8) = framePrice;
            ref(s.WorkMaterialIds, 8) = s.FrameProfileField;
        } else {
            ref(s.LineUnitPrice, 12) = framePrice;
        }
        for (s.LineNo = 1; s.LineNo <= fixedMaterials; ++s.LineNo) {
            const QString id = at(s.WorkMaterialIds, s.LineNo);
            const CatRow &part = requireRow(catalogue.partByPartNo(id), [&] { return QStringLiteral("material ") + id; });
            ref(s.LineUnitPrice, s.LineNo) = store(quotient(part.number(QStringLiteral("fp")), part.number(QStringLiteral("pt_uncl"))));
        }
        // A composite set names its own board in its first field, so set 2 reads field 11. Gypsum
        // prices the board of field 1 for all its sets.
        const QString boardField = composite ? at(s.WorkSetFields, 10 * s.WorkSetNo - 9) : at(s.WorkSetFields, 1);
        const QString boardId = boardField.left(4);
        const CatRow &board = requireRow(catalogue.partByField(boardId), [&] { return QStringLiteral("board ") + boardId; });
        if (composite) {
            const BoardSides sides = BoardSidesOfPartNo(board.text(QStringLiteral("pt_partno")));
            ref(s.BoardWidthCode, s.WorkSetNo) = sides.width;
            ref(s.BoardLengthCode, s.WorkSetNo) = sides.length;
            // Slot 9 is overwritten by each set and ends up holding the last set's board, which is
            // why keepFixedItemMaterials reads the boards from the fields again.
            ref(s.WorkMaterialIds, 9) = boardId;
            // Unlike the fixed materials, the board's price is taken as it stands, without
            // dividing by pt_uncl.
            ref(s.LineUnitPrice, 9) = store(board.number(QStringLiteral("fp")));
            if (Calculate_Composite)
                Calculate_Composite(*this);
        } else {
            ref(s.LineUnitPrice, 13) = store(board.number(QStringLiteral("fp")));
            if (Calculate_Gypsum)
                Calculate_Gypsum(*this);
        }
    }
}

// Must run after the work sets were calculated and before s is reused for another item, since it
// copies the frame length, material quantities and board counts from there. An empty quantity
// counts as zero and zeroes them all.
void Engine::keepFixedItemMaterials(bool composite)
{
    // The work holds one ceiling or cladding, as its price does; the row's quantity makes as many
    // of them, so the lists and the order carry what the row's amount charges for.
    const double q = item().quantity.orZero();
    FixedItemMaterials m;
    m.composite = composite;
    m.frameGroupNo = s.FrameGroupNo;
    m.frameProfileField = s.FrameProfileField;
    m.frameLength = Fixed::fromDouble(s.FrameLength.toDouble() * q);
    m.slotPartNo = s.WorkMaterialIds;
    m.slotQty = s.WorkMaterialQty;
    for (Fixed &v : m.slotQty)
        v = Fixed::fromDouble(v.toDouble() * q);
    // Element 0 of a one-based array is unused, so a SetBoards of size 3 means 2 sets.
    const int sets = int(s.SetBoards.size()) - 1;
    sizeFromOne(m.boardField, sets);
    m.boards = s.SetBoards;
    // Board counts are rounded to whole boards after multiplying, halves going to the even number:
    // 7 boards times 1.5 is 10.5 and becomes 10. A result beyond 16 bits raises an error.
    for (int16_t &b : m.boards)
        b = toCount(double(b) * q);
    for (int k = 1; k <= sets; ++k)
        ref(m.boardField, k) = at(s.WorkSetFields, 10 * k - 9).left(4);
    materials.FixedItems.push_back(std::move(m));
}

// ----- glass processing ----------------------------------------------------------------------

void Engine::dispatchGlassProcess()
{
    // Splitting yields at least one piece, so a text without a colon gives m = 0 and the process
    // loop is skipped.
    const int m = int(s.WorkSetFields.size()) - 1;
    s.ProcessLineCount = m;
    // The pane's own price sits in element 1 even for an item without process lines.
    const int lines = std::max(m, 1);
    sizeFromOne(s.LineAmount, lines);
    sizeFromOne(s.LineUnitPrice, lines);
    sizeFromOne(s.GpjGlassPrice, lines);
    sizeFromOne(s.ProcessQty, lines);
    sizeFromOne(s.ProcessBasis, lines);
    sizeFromOne(s.GlassDesc, 1);
    sizeFromOne(s.GlassSheetText, 1);
    sizeFromOne(s.GlassSizeText, 1);
    sizeFromOne(s.GlassQty, 1);
    sizeFromOne(s.GlassAreaSqFt, 1);
    sizeFromOne(s.GlassPiecePrice, 1);
    MakerRs = catalogue.maker(s.ItemDesignId);
    s.GlassCount = 0;

    const GlassShapeSizes sizes{s.GpjSize1.toDouble(), s.GpjSize2.toDouble(), s.GpjSize3.toDouble(),
                                s.GpjSize4.toDouble(), s.GpjSize5.toDouble(), s.GpjSize6.toDouble()};
    const QString shape = s.GpjShape;
    const GlassShapeGeometry geometry = glassShapeGeometry(shape, sizes);
    s.GpjWidth = store(geometry.width);
    s.GpjHeight = store(geometry.height);
    s.GpjArea = store(geometry.area);

    const CatRow &glass = requireRow(catalogue.glassPrice(s.GpjGlassTypeId, s.GpjGlassSpec.left(2), s.GpjGlassSpec.right(2)),
                                     [&] { return QStringLiteral("glass ") + s.GpjGlassTypeId + s.GpjGlassSpec; });
    // A null or non-numeric price stays 0. Otherwise gp_discount is a percentage taken off: 200
    // with a discount of 10 gives 200 - 20 = 180.
    double price = 0;
    const QVariant &gp = glass.value(QStringLiteral("gp_price"));
    bool numeric = false;
    const double p = gp.isNull() ? 0 : gp.toString().toDouble(&numeric);
    if (numeric)
        price = p - p * glass.number(QStringLiteral("gp_discount")) / 100;
    ref(s.GpjGlassPrice, 1) = store(price);
    s.GlassCount += 1;
    // The sizes are in centimetres, so dividing by 2.54 gives inches: 127 becomes 50.
    inchesAndTenths(s.GpjWidth.toDouble() / 2.54, s.GlassWidthInch, s.GlassWidthFrac);
    inchesAndTenths(s.GpjHeight.toDouble() / 2.54, s.GlassHeightInch, s.GlassHeightFrac);
    // The size in inches as the first six characters of its text.
    const Fixed wi = store(plainNumber(s.GlassWidthInch.toDouble(), 2).left(6).toDouble());
    const Fixed hi = store(plainNumber(s.GlassHeightInch.toDouble(), 2).left(6).toDouble());
    qv::GlassSizeInches(ref(s.GlassSizeText, 1), ref(s.GlassSheetText, 1), ref(s.GlassAreaSqFt, 1), wi,
                    s.GlassWidthFrac, hi, s.GlassHeightFrac);
    ref(s.GlassQty, 1) = cnt(item().quantity.orZero());
    ref(s.GlassDesc, 1) = glass.textOr(QStringLiteral("gp_desc"));
    // Needs the area from the GlassSizeInches call above; the booking text below in turn needs
    // this piece price.
    ref(s.GlassPiecePrice, 1) = at(s.GlassAreaSqFt, 1) * at(s.GpjGlassPrice, 1);
    if (at(s.GlassAreaSqFt, 1) == Fixed() && (s.GpjWidth > Fixed() || s.GpjHeight > Fixed()))
        s.GlassOffSheet = true;
    // The pane the price charges for is bought as a sheet: the glass list and its order carry it
    // as they carry a design's panes, one a set.
    book({Booking::Glass, 0, {}, 0,
          at(s.GlassDesc, 1) + QLatin1Char('/') + at(s.GlassSheetText, 1) + QLatin1Char('/') +
              plainNumber(item().quantity.orZero()) + QLatin1Char('/') + plainNumber(at(s.GlassPiecePrice, 1).toDouble()) +
              QStringLiteral("/(แบบงานที่ ") + item().numberText() + QLatin1Char(')') + QLatin1Char('/') + s.GpjGlassTypeId +
              QLatin1Char('/') + s.GpjGlassSpec.left(2)});

    for (s.LineNo = 1; s.LineNo <= m; ++s.LineNo) {
        const QString entry = at(s.WorkSetFields, s.LineNo);
        // The last two characters of an entry are its tag and the rest is the process code. What
        // the tag means depends on the process's basis below.
        const QString code = entry.left(entry.size() - 2);
        const QString tag = entry.right(2);
        const CatRow &thick = requireRow(catalogue.glassThick(s.GpjGlassSpec.right(2)),
                                         [&] { return QStringLiteral("glass thickness ") + s.GpjGlassSpec.right(2); });
        ref(s.LineUnitPrice, s.LineNo) = store(thick.numberOr(names::processPriceColumn(code), 0));
        const CatRow &process = requireRow(catalogue.processByCode(code), [&] { return QStringLiteral("process ") + code; });
        // The basis decides the quantity: 1 takes the length of the edge named by the tag, 2 the
        // pane's area, and 0 the number written in the tag, so "05" gives 5.
        const int basis = cnt(process.number(QStringLiteral("gc_bypr")));
        ref(s.ProcessBasis, s.LineNo) = int16_t(basis);
        if (basis == 1) {
            // A shape and tag without an edge length leave the quantity as it was sized.
            if (const auto edge = glassEdgeLength(shape, tag, sizes))
                ref(s.ProcessQty, s.LineNo) = store(*edge);
        } else if (basis == 2) {
            // GlassCount is 1 at this point, so this reads the area of the item's one pane.
            ref(s.ProcessQty, s.LineNo) = at(s.GlassAreaSqFt, s.GlassCount);
        } else if (basis == 0) {
            ref(s.ProcessQty, s.LineNo) = store(std::trunc(textNumber(tag)));
        }
    }
    // Called once after the loop, when the prices and quantities of all process lines are in
    // place.
    if (Calculate_GlassProcess)
        Calculate_GlassProcess(*this);
}

// ===== design items ==========================================================================

}  // namespace qv::engine
