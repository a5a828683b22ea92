#pragma once
// The calculation engine of one run over the job's items: decoding an item (Extract_Code),
// loading its design (Open_Datasource), walking its formula lines (Calculate_Aluminium) with the
// rule arithmetic, the line work per material kind, the profile and stock-bar choice and the
// material accumulation. It reads the records the job hands it (`items`, engine/ItemInput.h),
// whose numbers were read once when they were given, and the catalogue read once per run
// (CatalogueCache); it reads no grid, and hands the price run's figures to `priced`.
//
// Pricing and the fixed calculators are steps that the engine calls through the hooks below;
// the pricing module fills them in (Price2Show, Calculate_Gypsum, Calculate_Composite,
// Calculate_GlassProcess). A hook left empty is not called.
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include "base/Numeric.h"
#include "engine/CatalogueCache.h"
#include "engine/ItemCode.h"
#include "engine/ItemInput.h"
#include "engine/ListRecords.h"
#include "engine/PricedRow.h"
#include "engine/RunMode.h"
#include "engine/TextNumber.h"
#include "engine/WorkState.h"

namespace qv {
struct LoginValues;
struct Settings;
}

namespace qv::engine {

// Columns of the item grid mfgPrice.
namespace PriceCol {
enum : int {
    No = 0, Code, Desc, Width, Height, Qty, Cost, Labour, Profit, Price, Discount, Amount,
    SnapshotRow, ProductionLabour, InstallLabour, OperatingCost, NewSpec, NewCode, ItemCode,
    Count  // 19
};
}

// Setting key of the partner group whose material-requirement runs book no aluminium.
inline constexpr const char *NoAluminiumTotalsGroupKey = "NoAluminiumTotalsGroup";
inline constexpr const char *NoAluminiumTotalsGroupDefault = "Dorvask";

// What a run needs of the login and the settings.
struct RunSettings {
    QString DataDbName;
    int LengthMultiplier = 1;       // typed length / it = stored length; stored length / it = cm
    int LengthMultiplierX = 10;     // login unit -> packed millimetres
    double AreaUnitFactor = 100;    // internal length / it = metres
    QString LengthUnitLabel;
    QString OemGroup;
    QString NoAluminiumTotalsGroup = QString::fromLatin1(NoAluminiumTotalsGroupDefault);

    static RunSettings from(const LoginValues &login, const Settings &settings);
    bool operator==(const RunSettings &) const = default;
};

class Engine {
public:
    Engine(RunSettings settings, const std::vector<ItemInput> &items, CatalogueCache &catalogue,
           JobMaterialLists &materials);
    // The engine keeps a reference to the records: never to a temporary's.
    Engine(RunSettings, std::vector<ItemInput> &&, CatalogueCache &, JobMaterialLists &) = delete;
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // --- shared values of the run ----------------------------------------------------------
    RunSettings cfg;
    // The job's records by row as the job numbers them: [0] is the header (an empty record); an
    // entry whose isItem() is false (the totals row, an empty row) is no item.
    const std::vector<ItemInput> &items;
    CatalogueCache &catalogue;
    JobMaterialLists &materials;
    WorkState s;
    RunMode CalcMode = RunMode::None;
    bool CalcErrorShown = false;  // once an item of this run reported an error
    // The item Extract_Code last calculated has a pane priced by its sheet that no standard sheet
    // holds (priced 0 by the sheet rule): its price is no price.
    bool GlassOffSheet = false;
    bool DecodeOnly = false;      // decode the items, calculate nothing
    QString UpCostText = QStringLiteral("0");  // the job window's up-cost box txtUpCost
    const CatRow *MakerRs = nullptr;           // maker row of the item (null: none)
    const CatRow *ItemGlassRs = nullptr;       // glsprice row of the item's glass (design items)

    // --- steps filled in by pricing and the fixed calculators ------------------------------
    // Prices an item's work: the engine's own state `s` as the item is calculated, or the state
    // of an item kept from an earlier run, for the job's row `row`.
    std::function<void(Engine &, WorkState &, int row)> Price2Show;
    std::function<void(Engine &)> Calculate_Gypsum;
    std::function<void(Engine &)> Calculate_Composite;
    std::function<void(Engine &)> Calculate_GlassProcess;
    // Where the price run's figures of each item go; none set, nowhere.
    std::function<void(const PricedRow &)> priced;
    void showPriced(const PricedRow &row)
    {
        if (capturingPriced_)
            capturedPriced_ = row;
        if (priced)
            priced(row);
    }
    // What the installed pricing reads besides the item (its customer discount, rounding step and
    // their errors), in a form to compare: a kept item priced again with the same pricing is
    // priced as before. Empty: each kept item is priced afresh. InstallPricing sets it with
    // Price2Show; whoever installs a Price2Show of their own leaves it empty.
    std::vector<double> pricingInputs;
    // The job's discount caption ("ส่วนลด 0 %") the calculation detail shows beside the discount.
    QString discountHeader;
    // Progress of the formula lines: value, maximum, label text ("รายการที่ 2: 50 %").
    std::function<void(int, int, const QString &)> progress;

    // --- one item --------------------------------------------------------------------------
    // Decodes the item of row CurrentRow and calculates it. Returns true when the item was
    // calculated (or decoded, with DecodeOnly); false when it reported an error (one
    // message, CalcErrorShown). Never throws.
    bool Extract_Code();
    // Decoding only (no lookups); throws QvError on a malformed code.
    void decodeItem(const QString &itemCode);
    void Open_Datasource();
    void Calculate_Aluminium();
    // The start of a formula evaluation: per-line lists sized for DesignLines, the item's colour,
    // thicknesses and option lists taken (Calculate_Aluminium calls it first).
    void beginFormula();

    // What an item books into the job-wide totals, kept so a later material run can book it again
    // without calculating the item.
    struct Booking {
        enum Kind { Bars, Length, StockLength, Part, Glass } kind;
        qint64 index = 0;
        ProfileUseKey key;  // a part: key.colour is the colour the item priced it in
        double value = 0;
        QString text;
        // A value the row's quantity q enters, kept as (scale * q) * per, the order the line
        // multiplies in, so that the same item in another quantity books what it would book.
        bool byQuantity = false;
        double scale = 1, per = 0;
    };
    // A glass booking's text of an item, around the pieces (count per set times the quantity) and
    // the item's number it names.
    struct GlassText {
        quint32 at = 0;  // the booking's place among the item's
        QString head;    // up to the count
        double count = 0;
        QString mid;     // between the count and the number
        QString tail;
    };
    struct CalculatedItem {
        WorkState state;
        const CatRow *maker = nullptr;
        const CatRow *glass = nullptr;
        std::vector<Booking> bookings;
        // Where the off-cut bar bookings are among them: all that a price or cutting run books
        // again (the rest only a material run), so those runs need not walk every booking.
        std::vector<quint32> stockLengthsAt;
        // The last pricing of the kept state (priceCalculated): what it was priced with (the
        // engine's pricingInputs, mode and unit of area) and the row it showed. The state holds
        // that pricing's figures until it is priced otherwise.
        struct Priced {
            std::vector<double> with;
            std::optional<PricedRow> shown;
        };
        mutable std::optional<Priced> lastPriced;
        std::vector<GlassText> glassTexts;
        // Whether the quantity's evenness chose a stock bar: -1 no, else 1 for an even quantity.
        qint8 evenness = -1;
    };
    // What makes two rows one item to the runs: the code, the sizes and quantity as read (a number
    // by its value, so that "160" and "160.0" are one item; a text that is no number as typed), the
    // item's number and the up-cost. Made of the row's own values and hashed once, so that every
    // item of every run is found without a text being built for it.
    struct ItemKey {
        QString code, upCost;
        std::array<QString, 3> texts;   // width, height, quantity when no number
        std::array<quint64, 3> bits{};  // their values' bits when a number
        quint8 numbers = 0;             // which of the three are numbers (bit i)
        int number = 0;
        size_t hash = 0;
        friend bool operator==(const ItemKey &a, const ItemKey &b)
        {
            return a.hash == b.hash && a.numbers == b.numbers && a.number == b.number && a.bits == b.bits &&
                   a.code == b.code && a.texts == b.texts && a.upCost == b.upCost;
        }
        friend size_t qHash(const ItemKey &k, size_t seed = 0) noexcept { return k.hash ^ seed; }
    };
    // By item key; held by pointer, so that the table grows without moving whole working states.
    // Beside them, the key each row of the job was last found by: a key hashes the item's code
    // and texts, and every run asks it of every row again (the cutting run twice), while the rows
    // seldom change between runs. A row's key stands while its inputs are the ones it was made of
    // (compared, which costs far less than hashing them anew).
    // The item a row's key found is kept with it too, until an item is added to the table (an
    // item once in the table stays the one of its key, but a key calculated again is replaced).
    struct CalculatedItems : QHash<ItemKey, std::shared_ptr<const CalculatedItem>> {
        struct RowKey {
            ItemKey key;
            std::shared_ptr<const CalculatedItem> item;
            quint64 foundAt = 0;  // `inserts` when `item` was found; 0 not looked for
        };
        std::vector<std::optional<RowKey>> rowKeys;
        quint64 inserts = 1;  // moves on with every item added
        // Items whose work the quantity and the item's number enter only through their
        // bookings, by their key without those two (siblingKey): another row of the same code,
        // sizes and up-cost is that work with its own bookings, not calculated line by line.
        QHash<ItemKey, std::shared_ptr<const CalculatedItem>> siblings;
    };

    // Items already calculated on this catalogue read: an item whose code, sizes, quantity,
    // number and up-cost are unchanged is taken from here by the material and cutting runs
    // instead of being calculated again (a new catalogue read starts a new table: RunMemory).
    // Whether this engine keeps its calculated items (and what each would book) for a later run.
    // Off unless asked for: copying every item's working state is work thrown away when no later
    // run can take it.
    bool keepCalculations = false;
    // Keeps them in `kept` instead of a table of this engine's own, so that the next run's
    // engine on the same catalogue read can take them (see RunMemory); turns keeping on.
    void keepCalculationsIn(std::shared_ptr<CalculatedItems> kept);
    // What a material run booked when it took every item from the kept ones: those items in run
    // order and the job-wide lists their bookings left. A later material run that takes the same
    // items in the same order would leave the same lists, so it takes these instead of booking
    // each item again; any other item (calculated afresh, failed, or in another place) books the
    // ones held back so far and the run goes on booking as it always did.
    struct BookedRun {
        std::vector<std::shared_ptr<const CalculatedItem>> items;
        JobMaterialLists lists;
        bool made = false;
        // The lines listed from these lists (RunMaterialLists) and the stock of bars and glass
        // they were listed with: the rest they read is the catalogue read this run is kept with.
        std::optional<MaterialListsRecord> lines;
        CatalogueCache::BarStock stock;
        // The glass lines of the last listing that went well, whatever its items, and the stock
        // they were listed with: a run after one row changed lists only that row's panes anew.
        std::optional<GlassLines> glass;
        CatalogueCache::BarStock glassStock;
    };
    // Where a material run finds the last such run and leaves its own (see RunMemory).
    void keepBookingsIn(std::shared_ptr<BookedRun> booked) { booked_ = std::move(booked); }
    BookedRun *bookedRun() const { return booked_.get(); }
    // Whether the last material run's lists are the booked run's as it kept them (every item the
    // same, in its order), so that the lines listed from them stand while their stock does.
    bool listsAsBooked() const { return listsAsBooked_; }
    // While one lives, an item taken from the kept ones is read where it is kept (itemWork)
    // instead of being copied into `s`, until the guard ends: for a run that only reads the
    // item's work (the cutting list), one item at a time. `s` keeps its own row and inputs.
    class LendTaken {
    public:
        explicit LendTaken(Engine &e) : e_(e) { ++e_.lending_; }
        ~LendTaken()
        {
            e_.lent_.reset();
            --e_.lending_;
        }
        LendTaken(const LendTaken &) = delete;
        LendTaken &operator=(const LendTaken &) = delete;

    private:
        Engine &e_;
    };

    // xSumeryReset of `s` before the next item of a run, skipped when nothing has written its
    // work since the last one did: the items since were all taken from the kept ones without
    // being copied into it (priced where they lie, booked again, or lent). Only for a run's loop,
    // where nothing but Extract_Code touches `s` between items.
    void resetItemWork();

    // The working state of the item just taken or calculated: the kept one lent under a
    // LendTaken, else `s`. Its CurrentRow is the row it was calculated at; s.CurrentRow is the
    // row being run.
    const WorkState &itemWork() const { return lent_ ? lent_->state : s; }

    // A whole run over the job: every row of `items` that holds an item whose code does not begin
    // with "ext". Returns the number of items calculated.
    struct RunResult {
        int calculated = 0;
        int failed = 0;
        QList<int> failedRows;
    };
    RunResult runItems(RunMode calcMode);

    // --- rule arithmetic ---------------------------------------------------------------------
    void Etc2Win(const QString &xFieldDB, Fixed &xEtc2Win);
    void xLogicState1();
    void Unit_Price();
    void Logic2Calc();
    void PartsLength();
    void xTagOption();
    void xTagOption2();
    void xUpCost();
    void quantityRule();

    // --- line work ---------------------------------------------------------------------------
    void aluminiumFrameLine();
    void aluminiumSashLine();
    void useGroupWork(const CatRow &profile, const QString &colour, const QString &thickness);
    void partLine();
    void partLineMaterial();
    void hardwareGroupPart();
    void partLineLength();
    void partLineAmount();
    void HWLengthUse(int xField1, int xField2, Fixed xFieldLength);
    void xPtAfter6();
    void glassLine();
    void glassProcessLine();
    void xAluminiumFrame(const std::vector<const CatRow *> &members);
    void xAluminiumUsegroup(const CatRow &namedProfile, const QString &useGroup);
    void sAluLength();
    void AluOverUse();
    void Supply2Use();

    // --- helpers shared with pricing --------------------------------------------------------
    // The inputs of the item being calculated (row s.CurrentRow).
    const ItemInput &item() const;
    // Of any row: whether it holds an item (not the header, the totals row or an empty row), and
    // its item code.
    bool holdsItem(int row) const;
    QString itemCodeAt(int row) const;
    // The item of a row as kept by an earlier calculation (keepCalculationsIn), or null.
    std::shared_ptr<const CalculatedItem> keptItemAt(int row) const;
    const QString &lineField(PieceField f) const { return s.LineFields[f]; }
    // Number of a field of the current line: empty or not a number raises 13.
    double lineNumber(PieceField f) const;
    int lineCountField(PieceField f) const;  // as a 16-bit whole number (halves to even)

private:
    QHash<QString, DesignItemCode> decodedDesigns_;  // item code -> its unpacked fields
    std::shared_ptr<CalculatedItems> calculated_ = std::make_shared<CalculatedItems>();
    bool designsRead_ = false;        // the job's designs asked for together (readDesigns)
    QString itemOptionsText_;         // the item option list last split, and its parts
    QStringList itemOptionsSplit_;
    QString columnsColour_, columnsOfColour_;  // the PartPriceColumns of the colour last asked
    // PartPriceColumns split at ",", kept while that text stays the same.
    mutable QString partColumnsText_;
    mutable QStringList partColumns_;
    const QStringList &partPriceColumnList() const;
    // The table and the PartPriceColumns whose columns a part line last found all there.
    const MemTable *partColumnsCheckedIn_ = nullptr;
    QString partColumnsChecked_;
    bool bookingsOnly_ = false;       // an item taken from calculated_ books, its state is not needed
    int lending_ = 0;                 // LendTaken guards alive
    std::shared_ptr<const CalculatedItem> lent_;  // whose state itemWork() reads now
    bool workAsReset_ = false;        // `s`'s work as xSumeryReset left it (resetItemWork)
    std::vector<Booking> bookings_;   // of the item being calculated
    // A material run's items taken so far, and whether their bookings are held back because they
    // are the last booked run's, in its order (keepBookingsIn); allTaken_ false once an item was not taken.
    std::shared_ptr<BookedRun> booked_;
    std::vector<std::shared_ptr<const CalculatedItem>> taken_;
    bool holdingBack_ = false, allTaken_ = false, listsAsBooked_ = false;
    // Places of the run where a held-back item is not the last booked run's there.
    std::vector<size_t> differing_;
    static constexpr size_t kMostBookedByDifference = 32;
    // The lists of a run whose items are the last booked run's but at differing_: that run's
    // lists with every total the items there book (before or now) summed again over the run's
    // items in order, which is what booking every item in order would leave.
    void bookByDifference();
    // An item calculated while the run held back (freshWhileHeld_) that is not booked by
    // difference: booked in its place with `bookings`, what it booked as it was calculated.
    void bookFreshInOrder(const std::vector<Booking> &bookings);
    bool freshWhileHeld_ = false;
    // Books the items held back, in order, and books every item from here on.
    void bookHeldBack();
    // The same for an item that is not taken: the run's lists are no longer the kept ones.
    void stopHoldingBack();
    bool bookingsComplete_ = true;
    ItemKey itemKey() const;
    ItemKey itemKey(const ItemInput &in) const;
    // The key of a row's item without its number and quantity; evenness >= 0 names an even (1)
    // or odd (0) quantity, for work the evenness entered.
    ItemKey siblingKey(const ItemInput &in, int evenness) const;
    // Keeps under `key` the current row's item made from a sibling's work, when one is kept.
    void deriveFromSibling(const ItemKey &key);
    // Of the item being calculated: whether its quantity entered the work other than through its
    // bookings, and whether its evenness did; the glass texts its bookings made.
    bool quantityInWork_ = false;
    bool evennessRead_ = false;
    std::vector<GlassText> glassTexts_;
    // The key of the job's row `row` (its inputs items[row]), kept by row in the calculated items.
    CalculatedItems::RowKey &rowKey(int row) const;
    bool keyOf(const ItemKey &key, const ItemInput &in) const;
    // The kept item of a key (null: none): found by the current row's kept key when it is this one.
    std::shared_ptr<const CalculatedItem> keptItemOf(const ItemKey &key) const;
    std::shared_ptr<const CalculatedItem> keptItemOf(CalculatedItems::RowKey &row) const;
    void book(const Booking &b, bool replay = false);
    bool takeCalculated(const ItemKey &key);
    // Books a kept item's bookings again, as far as this run's mode books them (see book).
    void bookAgain(const CalculatedItem &item);
    // A price run over an item kept from an earlier run on this catalogue read: the item's work
    // is the same, only its pricing (the customer's discount, the rounding step) may differ.
    bool priceCalculated(const ItemKey &key);
    void reportItemError(const QvError &e);
    // A formula or pricing step of an item failed: one message naming the item and the line.
    void reportFormulaError(const QvError &e, const QString &designId, int lineNo);
    void runLine();
    void dispatchWorkSets(bool composite);
    // A material run keeps each gypsum or composite item's frame, boards and parts for the lists.
    void keepFixedItemMaterials(bool composite);
    void dispatchGlassProcess();
    void ensureMaterialsSized();
    // LineLength of the line a reference names; QvError(9) outside 1..number of lines.
    Fixed lineLength(qint64 line) const;
    // The line number a reference text holds, or -1 when it is not a number.
    qint64 lineNumberOf(const QString &ref) const;
    // The record number of LineMaterialNo (a statement with an empty or non-numeric number
    // would be rejected: -2147217900).
    double materialNumber() const;
    const CatRow &requireRow(const CatRow *row, const QString &what) const;
    // As above, the text naming the row made only when the row is missing.
    template <class What>
    const CatRow &requireRow(const CatRow *row, What &&what) const
        requires std::is_invocable_r_v<QString, What>
    {
        return row ? *row : requireRow(row, QString(what()));
    }
    double partUnitPrice(const CatRow &part, bool colourPrice) const;
    // A catalogue row as a run prices it: in a colour, and by the item's price columns (a part) or
    // in a thickness (a profile).
    struct PricedRowKey {
        const CatRow *row = nullptr;
        QString colour, by;
        friend bool operator==(const PricedRowKey &, const PricedRowKey &) = default;
        friend size_t qHash(const PricedRowKey &k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, quintptr(k.row), k.colour, k.by);
        }
    };
    // A part's price per unit by the part, the colour it is priced in and the item's price
    // columns: the same for every line and item of the run that prices it so, read once per run
    // (only when it reads well, as the profile prices).
    mutable QHash<PricedRowKey, double> partPrices_;
    double partPriceP1(const CatRow &part) const;
    // What a part's length is divided by: metres for a part sold by the metre, else the unit.
    double subUnitDivisorOf(const CatRow *part) const;
    double aluminiumLineWork(const CatRow &priceRow, const QString &colour, const QString &thick);
    // What an aluminium line reads of its price row in a colour and thickness. The items of a job
    // price the same few profiles in the same few colours line after line, and the row does not
    // change during a run: each is read once per run. Only a reading that went well is kept, so a
    // row that raises an error raises it again for every line that reads it.
    struct ProfilePrice {
        double barPrice = 0;           // the bar's price in the colour and thickness
        Fixed unitPrice;               // per length unit, before the up-cost
        std::optional<double> weight;  // kg per metre; none: a weighed line raises the row's error
        double weightOr = 0;           // the same, 0 when the row holds none
    };
    QHash<PricedRowKey, ProfilePrice> profilePrices_;
    const ProfilePrice &profilePrice(const CatRow &priceRow, const QString &colour, const QString &thick);
    // The colour's and the thickness's names of the catalogue, by id, read once per run as above.
    QHash<QString, QString> colourNames_, thickNames_;
    const QString &colourName(const QString &colour);
    const QString &thickName(const QString &thick);
    // A pane's size in inches, its texts and the standard sheet it is cut from, by its width and
    // height in the login's unit: the panes of a job repeat a few sizes, and each is worked out
    // (and its texts made) once per run.
    struct PaneSize {
        Fixed widthInch, widthFrac, heightInch, heightFrac, areaSqFt;
        QString sizeText, sheetText;
    };
    QHash<std::pair<qint64, qint64>, PaneSize> paneSizes_;
    const PaneSize &paneSize(Fixed width, Fixed height);
    bool itemFailed_ = false;
    bool capturingPriced_ = false;
    std::optional<PricedRow> capturedPriced_;
    // Rows the current line opened and the later steps of the line read.
    struct LineRows {
        const CatRow *priceRow = nullptr;     // aluminium price row
        const CatRow *loadedPart = nullptr;   // the part line's loaded part
        const CatRow *matchedPart = nullptr;  // seal, add-on part or range member of a sub-group line
        double subUnitDivisor = 1;
    } line_;
    // Column names by colour and thickness
    // The names the catalogue module builds for the price, weight, discount and part price
    // columns, kept per id (pair) as the lines of a run ask for them again and again.
    struct NamedColumn {
        QString colour, thick, name;
    };
    mutable std::vector<NamedColumn> priceColumns_, weightColumns_, discountColumns_, partPriceColumns_;
    template <class Make>
    static QString knownColumn(std::vector<NamedColumn> &known, const QString &colour, const QString &thick, Make &&make);
    QString priceColumnOf(const QString &colour, const QString &thick) const;
    QString weightColumnOf(const QString &thick) const;
    QString discountColumnOf(const QString &colour) const;
    QString partPriceColumnOf(const QString &colour) const;
    // A line's colour and thickness as one text: the lines of a job name the same pair line after
    // line, and the text made for the last pair is shared with them.
    NamedColumn lineSpec_;
    // The colour's and the thickness's names last asked: a frame's lines ask the same pair line
    // after line.
    struct LastName {
        QString id, name;
        bool asked = false;
    };
    LastName lastColour_, lastThick_;
    // The name of `id` as last asked, as kept for the run, or as `read` gives it once.
    template <class Read>
    static const QString &knownName(QHash<QString, QString> &names, LastName &last, const QString &id, Read &&read);
    const QString &lineSpecOf(const QString &colour, const QString &thick);
};

}  // namespace qv::engine
