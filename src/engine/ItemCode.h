#pragma once
// The item code of a row of the item grid mfgPrice (column 18) and its two companions, the
// SpecIdString (column 17) and the SpecIndexString (column 16): fixed-position texts, one layout
// per item kind. Writers produce exactly the widths of the layout; a value that does not fit
// its field is refused (QvError 100) rather than written, since it would shift every later
// field. Readers refuse a text that does not follow its layout (QvError 5).
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace qv::engine {

enum class ItemKind { ExtraCharge, Gypsum, Composite, GlassProcess, TemperedGlass, Design };
// By the first characters: "ext", "etcgyp", "etccmp", "etcgpj", "etctmp", anything else design.
ItemKind itemKindOf(const QString &itemCode);

// A shown length (login unit) as the packed six-digit field: x LengthMultiplierX, rounded
// half away from zero. Throws QvError(100) below 0 or above 999999.
QString packLength(double shownLength, int lengthMultiplierX);
// The packed number of a six-digit field (no division). Throws QvError(5) for non-digits.
qint64 unpackLength(const QString &six);

// Column 17: main colour, second colour, frame thickness, sash thickness, glass type, glass spec.
struct SpecIdString {
    QString mainColour = QStringLiteral("AN");
    QString secondColour = QStringLiteral("AN");
    QString frameThick = QStringLiteral("AN");
    QString sashThick = QStringLiteral("AN");
    QString glassType = QStringLiteral("GN");
    QString glassSpec = QStringLiteral("GN");

    QString pack() const;  // 12 characters; QvError(100) unless every id has 2 characters
    static SpecIdString unpack(const QString &text);  // QvError(5) unless 12 characters
    friend bool operator==(const SpecIdString &, const SpecIdString &) = default;
};

// Column 16: list positions (0-based) of main colour, frame thickness, sash thickness, glass
// type, glass spec, second colour. A list without a selection (-1) is written "00".
struct SpecIndexString {
    std::array<int, 6> positions{};  // in the order above

    QString pack() const;  // 12 digits; QvError(100) for a position above 99
    static SpecIndexString unpack(const QString &text);  // QvError(5) unless 12 digits
    friend bool operator==(const SpecIndexString &, const SpecIndexString &) = default;
};

struct PanelSetCode {
    qint64 W = 0, H = 0, HT = 0, HB = 0;  // packed lengths
    friend bool operator==(const PanelSetCode &, const PanelSetCode &) = default;
};

// Design item: 292 fixed characters and the option list.
struct DesignItemCode {
    QString designId;                      // 8 characters
    qint64 fixedH1 = 0, fixedH2 = 0, fixedW1 = 0, fixedW2 = 0;  // packed lengths
    std::array<PanelSetCode, 10> panels{};
    SpecIdString spec;
    QString handlePartId = QStringLiteral("xxxx");
    QString addOnPartId = QStringLiteral("xxxx");
    QString optionList = QStringLiteral("0");

    QString pack() const;
    static DesignItemCode unpack(const QString &code);
    friend bool operator==(const DesignItemCode &, const DesignItemCode &) = default;
};

// Tempered-glass item: 282 characters (no option list); positions 9-272 as a design item.
// unpack also reads the 293-character form ("ANxxxxxx", glass at 281-284, "xxxxxxxx0").
struct TemperedGlassCode {
    QString designId;                      // "etctmp" + 2
    std::array<qint64, 4> sizes{};         // A, B, C, D, packed
    std::array<qint64, 10> slotDistances{};      // drilling or notch distance per slot, packed
    QString glassTypeId;
    QString glassSpecId;

    QString pack() const;
    static TemperedGlassCode unpack(const QString &code);
    // The code with one size typed anew (which: 0 width, 1 height), in the login's unit; empty
    // when `code` is no tempered pane's or the size does not pack into it.
    static QString withSize(const QString &code, int which, double shownLength, int lengthMultiplierX);
    friend bool operator==(const TemperedGlassCode &, const TemperedGlassCode &) = default;
};

// One work set of a gypsum or composite item.
struct WorkSetCode {
    QString boardPartId;                   // 4 characters
    QString direction = QStringLiteral("X");  // "X" or "Y"
    std::array<int, 9> numbers{};          // W, L, D, N, SW, SL, H, AS, AB
    friend bool operator==(const WorkSetCode &, const WorkSetCode &) = default;
};

struct GypsumItemCode {
    bool composite = false;                // "etccmp" instead of "etcgyp"
    QString runningNo = QStringLiteral("01");
    int frameGroupNo = 0;                  // 0..999
    QString frameProfileField;             // 5 characters
    QString boltPartId = QStringLiteral("xxxx");
    std::vector<WorkSetCode> sets;

    QString designId() const;
    QString pack() const;
    static GypsumItemCode unpack(const QString &code);
    friend bool operator==(const GypsumItemCode &, const GypsumItemCode &) = default;
};

struct ProcessEntryCode {
    QString processCode;                   // 2 characters (gc_code)
    QString tag;                           // "AA", "2A".."2D", or a count "00".."99"
    friend bool operator==(const ProcessEntryCode &, const ProcessEntryCode &) = default;
};

struct GlassProcessItemCode {
    QString workTypeKey = QStringLiteral("etcgpj");
    QString runningNo = QStringLiteral("01");
    QString glassTypeId;                   // 2
    QString glassSpec;                     // 2
    QString thickCode;                     // 2
    QString shape = QStringLiteral("01");  // "01".."07"
    std::array<double, 6> sizes{};         // A..E and H, centimetres with one decimal
    std::vector<ProcessEntryCode> processes;

    QString pack() const;
    static GlassProcessItemCode unpack(const QString &code);
    friend bool operator==(const GlassProcessItemCode &, const GlassProcessItemCode &) = default;
};

struct ExtraChargeCode {
    int mode = 0;                          // 0 amount, 1 % of material cost, 2 % of job value
    double value = 0;

    QString pack() const;                  // "ext" + mode + plain decimal
    static ExtraChargeCode unpack(const QString &code);
    friend bool operator==(const ExtraChargeCode &, const ExtraChargeCode &) = default;
};

// "0.5" for 0.5, "1500" for 1500, "250.5" for 250.5: no grouping, no trailing zeros.
QString plainNumber(double v, int maxDecimals = 4);

}  // namespace qv::engine
