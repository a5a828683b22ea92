// The keys of the parts and profiles a group of companies shares, as the group's logins meet them
// in the windows: a group of three companies (A, B, C; the maintainer works in A). Plain logins of
// each company add parts and profiles of their own while the maintainer adds his for the whole
// group, stopped part way and finished by Retry, and edits them in the bulk editors: every key
// names one record in the whole group, no company's own record is renamed by the maintainer's
// edit, and his publish is finished. A Retry/Cancel box left open holds no server lock: another
// desk of the group adds meanwhile without being refused.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/RecordVersion.h"
#include "base/forms/GridView.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/AluEditors.h"
#include "catalogue/PartEntry.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmAluWeight.h"
#include "catalogue/forms/frmPartsUnit.h"
#include "support/CatalogueWindows.h"
#include "catalogue/forms/frmProfileName.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/PartWay.h"
#include "support/TableLocks.h"
#include "support/DesignEditor.h"
#include "support/EntryWindows.h"
#include "designs/forms/frmJobProfile.h"
#include "items/forms/frmPartGypsum.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::CompanyGroup;

namespace {

const QString kSaved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");

// The maintainer's changes of a group record that replay over the group: its name in the bulk
// part or profile editor, or a profile's weight in the weight window (name, kind, weight).
constexpr std::tuple<const char *, const char *, bool> kGroupEdits[] = {
    {"part name", "part", false}, {"profile name", "profile", false}, {"profile weight", "profile", true}};

// The table of a kind of record the group shares, as its windows add and bulk-edit it.
const SharedTable &kindOf(const QString &name) { return name == QLatin1String("part") ? SharedParts() : SharedProfiles(); }

// The record of this description the signed-in login's company holds: its key.
QString keyOf(const QString &kind, const QString &desc)
{
    const SharedTable &k = kindOf(kind);
    return Db::scalar(App::instance().login.DataDbName,
                      QStringLiteral("select max(%1) from %2 where %3=?").arg(k.keyColumn, k.table, k.descColumn), {desc})
        .toString();
}

// Every kind of record a desk of the group adds under a key drawn over the group, as its window
// stores it: the table (the one another program holds in the tests of a group mate's table held),
// the key column and the column that finds it by what the clerk typed.
// Its row number (none where the key is the row's number) and origin columns; whether the same
// entry typed again by the maintainer finishes a record of his group stored part way.
struct AddedKind {
    const char *name, *table, *keyColumn, *descColumn, *numberColumn, *originColumn;
    bool typedAgainFinishes;
};
constexpr AddedKind kAddedKinds[] = {
    {"part", "partprice", "pt_field", "pt_desc", "pt_no", "pt_origin", true},
    {"profile", "aluinfo", "al_field", "al_desc", "al_no", "al_origin", true},
    {"design", "jobitem", "ji_jobid", "ji_name", "ji_no", "ji_origin", false},
    {"option", "xoption", "xp_no", "xp_desc", "", "xp_origin", true},
    {"design group", "imggroup", "ig_key", "ig_desc", "ig_no", "ig_origin", true},
    {"work type", "images", "im_key", "im_desc", "im_no", "im_origin", true},
    {"catalogue group", "alugroup", "ag_no", "ag_desc", "", "ag_origin", true},
    {"gypsum board", "partprice", "pt_field", "pt_desc", "pt_no", "pt_origin", false}};
const AddedKind &addedKind(const QString &name)
{
    for (const AddedKind &k : kAddedKinds)
        if (name == QLatin1String(k.name)) return k;
    qFatal("no such kind");
}

// What a desk types for its record of the kind added while a group mate's table is held (typed key
// by key in the windows that take keystrokes only).
QString heldDesc(const QString &kind)
{
    const bool typedAsText = kind == QLatin1String("part") || kind == QLatin1String("profile")
                             || kind == QLatin1String("design") || kind == QLatin1String("gypsum board");
    return typedAsText ? QStringLiteral("ถือไว้ที่อื่น ") + kind : QStringLiteral("held ") + kind;
}

// A new record of a design-catalogue kind, a catalogue group or a gypsum board, added in its window
// and saved, as the signed-in login.
void addInItsWindow(const QString &kind, const QString &desc)
{
    if (kind == QLatin1String("design")) {
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        child<QCheckBox>(w, QStringLiteral("chkNotify"))->setChecked(false);
        w.copyDesign(QStringLiteral("sl2s0101"));
        test::typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), QStringLiteral("HELD-1"));
        child<QLineEdit>(w, QStringLiteral("txtName"))->setText(desc);
        test::clickSave(w);
    } else if (kind == QLatin1String("catalogue group")) {
        frmProfileName d(QStringLiteral("P"));
        d.show();
        QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("txtProfileName")), desc);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
    } else if (kind == QLatin1String("gypsum board")) {
        items::frmPartGypsum w(App::instance().login.DataDbName, QStringLiteral("F"));
        QVERIFY(w.load());
        w.show();
        child<QLineEdit>(w, QStringLiteral("txtGypsum"))->setText(desc);
        QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtSize_0")), QStringLiteral("120"));
        QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtSize_1")), QStringLiteral("240"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
    } else {
        const QString mode = kind == QLatin1String("option") ? QStringLiteral("option")
                             : kind == QLatin1String("design group") ? QStringLiteral("g")
                                                                      : QStringLiteral("dsl2");
        const std::unique_ptr<QDialog> d = test::filledEntryWindow(mode, desc);
        d->show();
        test::pressOk(*d);
    }
}

// New records of the kind, one per description, added in its window and saved in one press, as
// the signed-in login; `beforeSave` runs between the adds and the press of save, given the key
// the window's grid shows for the first. Returns the statements the press sent to the server.
qint64 addAll(const QString &kind, const QStringList &descs, const std::function<void(const QString &)> &beforeSave = {})
{
    std::unique_ptr<QWidget> w;
    if (kind == QLatin1String("part")) {
        auto *parts = new frmAddPart;
        w.reset(parts);
        if (!parts->load())
            return -1;
        w->show();
        test::chooseText(child<QComboBox>(*w, QStringLiteral("cboProfile")), QStringLiteral("อุปกรณ์ทั่วไป"));
        for (const QString &desc : descs) {
            child<QLineEdit>(*w, QStringLiteral("txtPart_0"))->setText(desc);
            child<QLineEdit>(*w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
            child<QLineEdit>(*w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        }
        if (beforeSave) {
            const GridLook *grid = w->findChild<GridView *>()->grid();
            QString shown;
            for (int r = 1; r < grid->rows(); ++r)
                for (int c = 1; c < grid->cols(); ++c)
                    if (grid->text(r, c) == descs.value(0)) shown = grid->text(r, 0);
            beforeSave(shown);
        }
    } else {
        w = std::make_unique<frmAddProfile>(QStringLiteral("A"));
        w->show();
        for (const QString &desc : descs) {
            child<QLineEdit>(*w, QStringLiteral("txtProfile"))->setText(desc);
            child<QLineEdit>(*w, QStringLiteral("txtLong"))->setText(QStringLiteral("600"));
            // A code of its own for each entry: a group's save is refused where a company holds its code.
            child<QLineEdit>(*w, QStringLiteral("txtAlCode"))
                ->setText(QStringLiteral("GK-") + QCryptographicHash::hash(desc.toUtf8(), QCryptographicHash::Md5).toHex().left(8));
            QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAddAlu")), Qt::LeftButton);
        }
    }
    const qint64 before = Db::roundTrips();
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton);
    return Db::roundTrips() - before;
}

// A new record of the kind added and saved in its window (addAll of one).
void add(const QString &kind, const QString &desc, const std::function<void(const QString &)> &beforeSave = {})
{
    if (kind != QLatin1String("part") && kind != QLatin1String("profile")) {
        addInItsWindow(kind, desc);
        return;
    }
    QVERIFY(addAll(kind, {desc}, beforeSave) >= 0);
}

// What the clerk does next in a window, once its save is pressed (the window still open).
using ThenInWindow = std::function<void(QWidget &, GridModel &)>;

// The cells of the rows of the keys in column `col` typed over in a window's grid (key -> text);
// `beforeSave` runs between the window's read and the press of its OK button, `then` after it.
void typeAndSave(QWidget &w, GridModel &grid, const QList<std::pair<QString, QString>> &typed, int col,
                 const std::function<void()> &beforeSave, const ThenInWindow &then = {})
{
    auto *view = w.findChild<GridView *>();
    for (const auto &[key, text] : typed) {
        int row = -1;
        for (int r = 1; r < grid.rows() && row < 0; ++r)
            if (grid.text(r, 0) == key) row = r;
        QVERIFY2(row > 0, qPrintable(key));
        view->setCurrentCell(row, col);
        if (!view->activeEditor()) view->beginEdit();
        auto *line = qobject_cast<QLineEdit *>(view->activeEditor());
        QVERIFY(line);
        line->setText(text);
        QVERIFY(view->commitEditor());
    }
    if (beforeSave) beforeSave();
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
    if (then) then(w, grid);
}
void typeAndSave(QWidget &w, GridModel &grid, const QString &key, int col, const QString &text,
                 const std::function<void()> &beforeSave, const ThenInWindow &then = {})
{
    typeAndSave(w, grid, {{key, text}}, col, beforeSave, then);
}

// The catalogue group of the profile under `key`, as the signed-in login's company names it.
QString profileGroupName(const QString &key)
{
    return Db::scalar(App::instance().login.DataDbName,
                      QStringLiteral("select ag_desc from alugroup where ag_no=(select al_group from aluinfo where al_field=?)"), {key})
        .toString();
}

// Column `col` of the records of the keys (key -> text) typed over in the kind's bulk editor, as
// the signed-in login, and saved; `beforeSave` runs between the window's read and the press. The
// profiles are of the first key's catalogue group.
void editInBulk(const QString &kind, const QList<std::pair<QString, QString>> &typed, int col,
                const std::function<void()> &beforeSave = {}, const ThenInWindow &then = {})
{
    if (kind == QLatin1String("part")) {
        frmPartsUnit w;
        QVERIFY(w.load());
        w.show();
        auto *group = child<QComboBox>(w, QStringLiteral("cboPartGroup"));
        group->setCurrentIndex(group->findText(QStringLiteral("อุปกรณ์ทั่วไป")));
        typeAndSave(w, w.mfgPartsUnit, typed, col, beforeSave, then);
        return;
    }
    frmAluLong w;
    w.show();
    QVERIFY(w.loaded());
    test::chooseText(child<QComboBox>(w, QStringLiteral("cboGroup_0")), profileGroupName(typed.value(0).first));
    typeAndSave(w, w.grid(), typed, col, beforeSave, then);
}

// The description of the record under `key` typed over in the kind's bulk editor (editInBulk).
void rename(const QString &kind, const QString &key, const QString &desc, const std::function<void()> &beforeSave = {},
            const ThenInWindow &then = {})
{
    editInBulk(kind, {{key, desc}}, 3, beforeSave, then);
}

// The profile's weight of the first thickness the weight window lists for the first colour typed
// over there, as the signed-in login, and saved; `beforeSave` runs between the read and the press.
void reweigh(const QList<std::pair<QString, QString>> &typed, const std::function<void()> &beforeSave,
             const ThenInWindow &then = {})
{
    frmAluWeight w;
    w.show();
    QVERIFY(w.loaded());
    test::choose(child<QComboBox>(w, QStringLiteral("cboGroup_0")), 1);
    test::chooseText(child<QComboBox>(w, QStringLiteral("cboGroup_2")), profileGroupName(typed.value(0).first));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdSearch")), Qt::LeftButton);
    QVERIFY(!w.weightColumns().empty());
    typeAndSave(w, w.grid(), typed, 5, beforeSave, then);
}
void reweigh(const QString &key, const QString &weight, const std::function<void()> &beforeSave, const ThenInWindow &then = {})
{
    reweigh({{key, weight}}, beforeSave, then);
}

// Each company's row under the key, every column but its version, as text.
QStringList rowsUnder(const QString &kind, const CompanyGroup &g, const QString &key)
{
    const SharedTable &k = kindOf(kind);
    QStringList out;
    for (const QString &db : g.all()) {
        Recordset rs;
        OpenRecordset(db, rs, QStringLiteral("select * from %1 where %2=?").arg(k.table, k.keyColumn), {key});
        QStringList cells;
        for (const QVariantList &row : rs.rows())
            for (const QVariant &v : row) cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// What each company of the group holds under the key, by description ("" where it holds none).
QStringList descsUnder(const QString &kind, const CompanyGroup &g, const QString &key)
{
    const SharedTable &k = kindOf(kind);
    QStringList out;
    for (const QString &db : g.all())
        out << Db::scalar(db, QStringLiteral("select group_concat(%1) from %2 where %3=?").arg(k.descColumn, k.table, k.keyColumn), {key})
                   .toString();
    return out;
}

// The code the windows show the record under `key` by, as the signed-in login's company holds it
// (its key when it has none): what the saved message names it by.
QString shownCode(const QString &kind, const QString &key)
{
    const SharedTable &k = kindOf(kind);
    const QString code = Db::scalar(App::instance().login.DataDbName,
                                    QStringLiteral("select %1 from %2 where %3=?").arg(k.codeColumn, k.table, k.keyColumn), {key})
                             .toString();
    return code.isEmpty() ? key : code;
}

// The group's login `name` signed in to its company db, saving under its own name.
void as(const char *name, const QString &db)
{
    CompanyGroup::signIn(QLatin1String(name), db);
    App::instance().login.UserCode = QLatin1String(name);
}

// The rows of the group's edits: a part's or a profile's name, a profile's weight.
void groupEditRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("weight");
    for (const auto &[name, kind, weight] : kGroupEdits)
        QTest::newRow(name) << QString::fromLatin1(kind) << weight;
}

// Company B refuses new rows of the table until `open` is called (its table reads as ever).
void refuseAddsIn(const CompanyGroup &g, const QString &table)
{
    g.db->runSql(g.b, QStringLiteral("create trigger stop_add before insert on %1 for each row "
                                     "signal sqlstate '45000' set message_text='stopped'").arg(table));
}
void acceptAddsIn(const CompanyGroup &g) { g.db->runSql(g.b, QStringLiteral("drop trigger if exists stop_add")); }

}  // namespace

class TestGroupKeys : public QObject {
    Q_OBJECT
    CompanyGroup group_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        group_ = CompanyGroup::make();
    }
    void cleanupTestCase() { group_.end(); }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("part") << QStringLiteral("part");
        QTest::newRow("profile") << QStringLiteral("profile");
    }

    // A plain desk of A adds a record of its own company while another program holds the table in
    // B, a company of the group (`lock tables ... write`): the record is stored in A, drawn over the
    // companies the desk can read, and the clerk is told it is stored in A with its key not checked
    // against B, never refused whole as busy, and never that B is missing it: a plain desk writes
    // its own company only, and nothing is left to finish in B. Every kind a desk adds under a key
    // drawn over the group.
    void memberAddsWhileAGroupMatesTableIsHeld_data()
    {
        QTest::addColumn<QString>("kind");
        for (const AddedKind &k : kAddedKinds)
            QTest::newRow(k.name) << QString::fromLatin1(k.name);
    }
    void memberAddsWhileAGroupMatesTableIsHeld()
    {
        QFETCH(QString, kind);
        const CompanyGroup &g = group_;
        const AddedKind &k = addedKind(kind);
        test::ScriptedPrompt prompt;
        as("deskA", g.a);
        const QString desc = heldDesc(kind);
        {
            test::TableHolder holder(g.db->settings(), g.b, QLatin1String(k.table));
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            add(kind, desc);
        }
        const QString held =
            QStringLiteral("select count(*) from %1 where %2=?").arg(QLatin1String(k.table), QLatin1String(k.descColumn));
        const QList<int> holds{Db::scalar(g.a, held, {desc}).toInt(), Db::scalar(g.b, held, {desc}).toInt(),
                               Db::scalar(g.c, held, {desc}).toInt()};
        QVERIFY2(holds == QList<int>({1, 0, 0}), qPrintable(prompt.lastText()));
        QVERIFY2(!prompt.told(errorText(err::RecordBusy).message), qPrintable(prompt.lastText()));
        const QString drawnWithout =
            QStringLiteral("บันทึกรายการนี้ในบริษัท %1 แล้ว โดยรหัสของรายการนี้ยังไม่ได้ตรวจกับบริษัท %2 "
                           "เพราะโปรแกรมอื่นกำลังใช้ข้อมูลของบริษัทนั้นอยู่ บริษัท %2 จึงอาจมีรายการอื่นที่ใช้รหัสเดียวกันนี้ "
                           "(รายการนี้บันทึกเฉพาะในบริษัทของท่านตามปกติ ไม่ต้องเพิ่มซ้ำ)")
                .arg(CompanyGroup::named(g.a), CompanyGroup::named(g.b));
        QVERIFY2(prompt.told(drawnWithout), qPrintable(prompt.lastText()));
        QVERIFY2(!prompt.told(test::StandsText(err::StandsPartWay, {g.a}, {g.b})), qPrintable(prompt.lastText()));
    }

    // The maintainer's entry over the group while another program holds B's table (`write`: its
    // reads wait too; `read`: the save's locking reads and writes wait): the box that tells the
    // save is held up names B, whose books hold it, wherever the save met the lock (drawing its key
    // over the group, or in a company's turn), and a Retry box's title carries B's number, never
    // that of the company whose turn was reading B.
    void heldCompanyIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        for (const AddedKind &k : kAddedKinds)
            for (const char *mode : {"write", "read"})
                // The design editor reads B as it opens: under a write lock it does not open (135 naming B).
                if (qstrcmp(k.name, "design") != 0 || qstrcmp(mode, "write") != 0)
                    QTest::addRow("%s, %s", k.name, mode) << QString::fromLatin1(k.name) << QString::fromLatin1(mode);
    }
    void heldCompanyIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;  // Cancel at the Retry box
        as("mnt", g.a);
        {
            test::TableHolder holder(g.db->settings(), g.b, QLatin1String(addedKind(kind).table), mode);
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            add(kind, heldDesc(kind) + QLatin1Char(' ') + mode);
        }
        // Every box that tells of the lock (the save's 131, its first sentence where the box says
        // where the save stands instead; a read's 135) names B; where the save went on without B
        // (a record of the desk's own company), it was told so.
        const QString busy = errorText(err::RecordBusy).message.section(QLatin1Char(' '), 0, 0);
        int told = 0;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
            if (!s.text.contains(busy) && !s.text.contains(errorText(err::ReadBusy).message)) continue;
            ++told;
            QVERIFY2(s.text.contains(QStringLiteral("บริษัท ") + CompanyGroup::named(g.b)), qPrintable(s.text));
            if (s.kind == QLatin1String("retry"))
                QVERIFY2(s.title.split(QLatin1Char(' ')).contains(CompanyNumberText(g.b)), qPrintable(s.title));
        }
        QVERIFY2(told > 0 || prompt.lastText().contains(CompanyGroup::named(g.b)) || prompt.lastText() == errorText(err::Saved).message,
                 qPrintable(prompt.lastText()));
    }

    // The key of a plain desk's record drawn without B (another program held B's table) is free
    // of B's records only as far as the draw knew: the program that held the table stored a
    // record of B's own under it meanwhile. The maintainer types the same entry again and finishes
    // it over the group: B's record is neither written over nor joined by a second one under the
    // key, B is refused with the key taken there (132), and the clerk is told where the entry
    // stands (145).
    void finishingLeavesTheKeyAMateTookMeanwhile_data()
    {
        QTest::addColumn<QString>("kind");
        for (const AddedKind &k : kAddedKinds)
            if (k.typedAgainFinishes) QTest::newRow(k.name) << QString::fromLatin1(k.name);
    }
    void finishingLeavesTheKeyAMateTookMeanwhile()
    {
        QFETCH(QString, kind);
        const CompanyGroup &g = group_;
        const AddedKind &k = addedKind(kind);
        const QString table = QLatin1String(k.table), keyColumn = QLatin1String(k.keyColumn),
                      descColumn = QLatin1String(k.descColumn);
        const QString desc = QStringLiteral("taken meanwhile ") + kind;
        as("deskA", g.a);
        {
            test::ScriptedPrompt quiet;
            test::TableHolder holder(g.db->settings(), g.b, table);
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            add(kind, desc);
        }
        const QString key = Db::scalar(g.a, QStringLiteral("select max(%1) from %2 where %3=?").arg(keyColumn, table, descColumn),
                                       {desc})
                                .toString();
        QVERIFY(!key.isEmpty());
        // B's own record under the key, as the program that held the table stored it.
        const QString own = QStringLiteral("own of B");
        QString renumber;
        if (*k.numberColumn)
            renumber = QStringLiteral(", %1=(select coalesce(max(%1),0)+1000 from %2)").arg(QLatin1String(k.numberColumn), table);
        g.db->runSql(g.b, QStringLiteral("create temporary table own_row as select * from `%1`.%2 where %3='%4';"
                                         "update own_row set %5='%6'%8;"
                                         "insert into %2 select * from own_row;"
                                         "update %2 set %7=concat(database(),'/',%3) where %3='%4';")
                              .arg(g.a, table, keyColumn, key, descColumn, own, QLatin1String(k.originColumn), renumber));
        test::ScriptedPrompt prompt;
        prompt.answers << true;  // finish it in the companies missing it (144); a refusal's box is Cancelled
        as("mnt", g.a);
        add(kind, desc);
        const QString under = QStringLiteral("select group_concat(%1) from %2 where %3=?").arg(descColumn, table, keyColumn);
        QCOMPARE(Db::scalar(g.b, under, {key}).toString(), own);
        QStringList holding, missing;
        for (const QString &db : g.all()) {
            const int copies =
                Db::scalar(db, QStringLiteral("select count(*) from %1 where %2=?").arg(table, descColumn), {desc}).toInt();
            QVERIFY2(copies <= 1, qPrintable(db));
            (copies == 1 ? holding : missing) << db;
        }
        QVERIFY(missing.contains(g.b));
        // Offered to finish it where it is missing (a catalogue group's save takes up a group of its
        // name stored part way without asking).
        if (kind != QLatin1String("catalogue group"))
            QVERIFY2(prompt.told(test::StandsText(err::StoredPartWay, {g.a}, {g.b, g.c})), qPrintable(prompt.lastText()));
        // The refusal's box; a plain one, told after where the save stands, without its "not saved".
        const QString refused = errorText(err::DuplicateKey).message;
        QVERIFY2(prompt.told(refused) || prompt.told(WithoutNotSavedClaim(refused)), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.told(test::StandsText(err::StandsPartWay, holding, missing)), qPrintable(prompt.lastText()));
    }

    // Plain logins of B, C and A add records of their own; the maintainer adds one for the group,
    // which company B refuses at first: while his Retry box is up, B's login adds another of its
    // own. Retry finishes the maintainer's record in B and C; then he renames his own company's
    // record and his group record in the bulk editor. Every key names one record in the group,
    // B's and C's own records keep their names, and the group record is renamed everywhere.
    void membersAndMaintainerKeepTheirRecords_data() { kinds_data(); }
    void membersAndMaintainerKeepTheirRecords()
    {
        QFETCH(QString, kind);
        const CompanyGroup &g = group_;
        const SharedTable &k = kindOf(kind);
        test::RetryStepPrompt prompt;
        QStringList keys;
        const std::pair<const char *, QString> desks[] = {{"deskB", g.b}, {"deskC", g.c}, {"deskA", g.a}};
        for (const auto &[name, db] : desks) {
            CompanyGroup::signIn(QLatin1String(name), db);
            add(kind, kind + QStringLiteral(" ของ ") + QLatin1String(name));
            keys << keyOf(kind, kind + QStringLiteral(" ของ ") + QLatin1String(name));
            QVERIFY2(!keys.last().isEmpty(), name);
        }

        refuseAddsIn(g, k.table);
        QString keyB2;
        prompt.answers << true;  // Retry once
        prompt.atRetry = [&] {
            acceptAddsIn(g);
            CompanyGroup::signIn(QStringLiteral("deskB"), g.b);
            add(kind, kind + QStringLiteral(" ของ B อีก"));
            keyB2 = keyOf(kind, kind + QStringLiteral(" ของ B อีก"));
            CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        };
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        const QString groupDesc = kind + QStringLiteral(" ของกลุ่ม");
        add(kind, groupDesc);
        acceptAddsIn(g);
        QCOMPARE(prompt.retries, 1);
        QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
        const QString keyG = keyOf(kind, groupDesc);
        QVERIFY(!keyG.isEmpty() && !keyB2.isEmpty());
        keys << keyB2 << keyG;
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 5);
        // The publish is finished: the group record is in every company.
        QCOMPARE(descsUnder(kind, g, keyG), QStringList({groupDesc, groupDesc, groupDesc}));

        rename(kind, keys[2], kind + QStringLiteral(" ของ A ชื่อใหม่"));
        rename(kind, keyG, kind + QStringLiteral(" ของกลุ่ม ชื่อใหม่"));
        QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
        const QString renamed = kind + QStringLiteral(" ของกลุ่ม ชื่อใหม่");
        QCOMPARE(descsUnder(kind, g, keyG), QStringList({renamed, renamed, renamed}));
        QCOMPARE(descsUnder(kind, g, keys[0]), QStringList({QString(), kind + QStringLiteral(" ของ deskB"), QString()}));
        QCOMPARE(descsUnder(kind, g, keys[1]), QStringList({QString(), QString(), kind + QStringLiteral(" ของ deskC")}));
        QCOMPARE(descsUnder(kind, g, keys[2]), QStringList({kind + QStringLiteral(" ของ A ชื่อใหม่"), QString(), QString()}));
        QCOMPARE(descsUnder(kind, g, keyB2), QStringList({QString(), kind + QStringLiteral(" ของ B อีก"), QString()}));
        QVERIFY(prompt.shownUnderLock().isEmpty());
    }

    // Company B holds a record of its own under the key of the maintainer's group record (the two
    // companies drew the key apart before keys were drawn over the group). The maintainer renames
    // his record in the bulk editor: B's own record keeps its name and the saved message names B;
    // C's copy is renamed and its version moves on, so a desk of C that read it before is refused
    // instead of writing the old name back.
    void maintainerEditLeavesAnotherCompanysRecord_data() { kinds_data(); }
    void maintainerEditLeavesAnotherCompanysRecord()
    {
        QFETCH(QString, kind);
        const CompanyGroup &g = group_;
        const SharedTable &k = kindOf(kind);
        test::ScriptedPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        const QString desc = kind + QStringLiteral(" ชนรหัส");
        add(kind, desc);
        const QString key = keyOf(kind, desc);
        QVERIFY(!key.isEmpty());
        const QString own = kind + QStringLiteral(" ของ B เอง");
        Db::execute(g.b, QStringLiteral("update %1 set %2=?,%3='' where %4=?").arg(k.table, k.descColumn, k.originColumn, k.keyColumn),
                    {own, key});
        const qint64 readInC = ReadRecordVersion(g.c, k.table, key);
        const QString renamed = kind + QStringLiteral(" ชนรหัส ชื่อใหม่");
        rename(kind, key, renamed);
        QCOMPARE(descsUnder(kind, g, key), QStringList({renamed, own, renamed}));
        QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
        // Named by the code the window shows, not by the key it hides.
        QVERIFY2(prompt.lastText().contains(QStringLiteral("รหัส %1 ในบริษัท %2").arg(shownCode(kind, key), test::CompanyGroup::named(g.b))),
                 qPrintable(prompt.lastText()));
        QVERIFY(ReadRecordVersion(g.c, k.table, key) > readInC);
    }

    // A desk of company B renames B's copy of the maintainer's group record in its own bulk editor,
    // before or after the maintainer's window read it; then the maintainer saves his change of it:
    // its name in the bulk part or profile editor, or a weight in the weight window. Read after B's
    // change, his save reaches every company. Read before it, his save is refused with 140 naming
    // company B and B's save, and no company is written: B's change is never lost.
    void memberChangeIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("weight");  // the maintainer's change is a profile's weight
        QTest::addColumn<bool>("changedAfterRead");
        for (const auto &[name, kind, weight] : kGroupEdits)
            for (const bool after : {false, true})
                QTest::addRow("%s, member changed %s", name, after ? "after the read" : "before the read")
                    << QString::fromLatin1(kind) << weight << after;
    }
    void memberChangeIsNotWrittenOver()
    {
        QFETCH(QString, kind);
        QFETCH(bool, weight);
        QFETCH(bool, changedAfterRead);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;
        as("mnt", g.a);
        const QString desc = QString::fromUtf8(QTest::currentDataTag());
        add(kind, desc);
        const QString key = keyOf(kind, desc);
        QVERIFY(!key.isEmpty());
        QCOMPARE(descsUnder(kind, g, key), QStringList({desc, desc, desc}));
        const QString byB = desc + QStringLiteral(" แก้ที่ B"), byMnt = desc + QStringLiteral(" แก้ที่ผู้ดูแล");
        QStringList pressedOver;  // each company's row as the maintainer's press meets it
        const auto memberRenames = [&] {
            as("deskB", g.b);
            rename(kind, key, byB);
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
            as("mnt", g.a);
            pressedOver = rowsUnder(kind, g, key);
        };
        if (!changedAfterRead) memberRenames();
        const std::function<void()> inBetween = changedAfterRead ? std::function<void()>(memberRenames) : std::function<void()>();
        if (weight)
            reweigh(key, QStringLiteral("1.234"), inBetween);
        else
            rename(kind, key, byMnt, inBetween);
        const QStringList now = rowsUnder(kind, g, key);
        if (!changedAfterRead) {
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
            for (int i = 0; i < 3; ++i) QVERIFY2(now[i] != pressedOver[i], qPrintable(g.all()[i]));
            if (!weight) QCOMPARE(descsUnder(kind, g, key), QStringList({byMnt, byMnt, byMnt}));
            return;
        }
        const auto refused = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(), [](const test::ScriptedPrompt::Shown &s) {
            return s.text.contains(errorText(err::RecordChangedElsewhere).message);
        });
        QVERIFY2(refused != prompt.shown.cend(), qPrintable(prompt.lastText()));
        QVERIFY2(refused->text.contains(QStringLiteral("บริษัท ") + test::CompanyGroup::named(g.b)) && refused->text.contains(QStringLiteral("deskB")),
                 qPrintable(refused->text));
        QCOMPARE(now, pressedOver);
        QCOMPARE(descsUnder(kind, g, key), QStringList({desc, byB, desc}));
    }

    // The maintainer's save refused (140) because a member desk saved its copy after his window read
    // it: he answers Yes to reading the records again. The window drops his edit and shows the
    // records as stored, and his change typed again is saved over the group (the copy as the member
    // left it is what he now read). The edit kept on screen was claimed at the version first read
    // and refused again at every save.
    void refusedEditIsDroppedOnReload_data() { groupEditRows(); }
    void refusedEditIsDroppedOnReload()
    {
        QFETCH(QString, kind);
        QFETCH(bool, weight);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;
        as("mnt", g.a);
        const QString desc = QStringLiteral("โหลดใหม่ ") + QString::fromUtf8(QTest::currentDataTag());
        add(kind, desc);
        const QString key = keyOf(kind, desc);
        QVERIFY(!key.isEmpty());
        const QString byB = desc + QStringLiteral(" B"), byMnt = weight ? QStringLiteral("1.5") : desc + QStringLiteral(" M");
        const int col = weight ? 5 : 3;
        const auto memberRenames = [&] {
            as("deskB", g.b);
            rename(kind, key, byB);
            as("mnt", g.a);
        };
        const ThenInWindow reloadAndSaveAgain = [&](QWidget &w, GridModel &grid) {
            QVERIFY2(prompt.told(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
            QVERIFY(prompt.answers.isEmpty());  // the question to read again was asked, and answered Yes
            const int row = test::RowOfKey(grid, 0, key);
            QVERIFY(row > 0);
            QCOMPARE(grid.text(row, col), weight ? QStringLiteral("0.000") : desc);
            const qsizetype shown = prompt.shown.size();
            typeAndSave(w, grid, key, col, byMnt, {});
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
            QVERIFY(!prompt.told(errorText(err::RecordChangedElsewhere).message, shown));
        };
        prompt.answers << true;  // read the records again? Yes
        if (weight)
            reweigh(key, byMnt, memberRenames, reloadAndSaveAgain);
        else
            rename(kind, key, byMnt, memberRenames, reloadAndSaveAgain);
        if (!weight) QCOMPARE(descsUnder(kind, g, key), QStringList({byMnt, byMnt, byMnt}));
        else
            for (const QString &db : g.all())
                QCOMPARE(Db::scalar(db, QStringLiteral("select count(*) from aluinfo where al_field=? and al_version>1"), {key}).toInt(), 1);
    }

    // A desk of company B deletes B's copy of the maintainer's group record after his window read
    // it, and he saves his change of it: A and C take the change, B holds none (nothing is made
    // again there), and the saved message names the record and company B as gone, so the clerk
    // knows which company was not updated.
    void recordGoneInMemberIsNamed_data() { groupEditRows(); }
    void recordGoneInMemberIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(bool, weight);
        const CompanyGroup &g = group_;
        const SharedTable &k = kindOf(kind);
        test::ScriptedPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        const QString desc = QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(" ลบที่ B");
        add(kind, desc);
        const QString key = keyOf(kind, desc);
        QVERIFY(!key.isEmpty());
        const QStringList before = rowsUnder(kind, g, key);
        const auto deletedInB = [&] {
            Db::execute(g.b, QStringLiteral("delete from %1 where %2=?").arg(k.table, k.keyColumn), {key});
        };
        const QString renamed = desc + QStringLiteral(" ชื่อใหม่");
        if (weight)
            reweigh(key, QStringLiteral("1.234"), deletedInB);
        else
            rename(kind, key, renamed, deletedInB);
        const QString told = prompt.lastText();
        QVERIFY2(told.startsWith(kSaved), qPrintable(told));
        const QString line = told.section(QLatin1Char('\n'), 1);
        QVERIFY2(line.contains(shownCode(kind, key)) && line.contains(QStringLiteral("บริษัท ") + test::CompanyGroup::named(g.b)) &&
                     line.contains(QStringLiteral("ถูกลบ")) && !line.contains(QLatin1Char('\n')),
                 qPrintable(told));
        const QStringList after = rowsUnder(kind, g, key);
        QVERIFY(after[0] != before[0] && after[2] != before[2]);
        QCOMPARE(after[1], QString());
        if (!weight) QCOMPARE(descsUnder(kind, g, key), QStringList({renamed, QString(), renamed}));
    }

    // Two records edited, one of them deleted from the window's own company, which takes the last
    // turn of the group (the maintainer's desk is in C): the save is refused with 3001 before any
    // company is written, so A and B do not take the other record's edit that C never can.
    void recordGoneInOwnCompanyWritesNoCompany_data() { groupEditRows(); }
    void recordGoneInOwnCompanyWritesNoCompany()
    {
        QFETCH(QString, kind);
        QFETCH(bool, weight);
        const CompanyGroup &g = group_;
        const SharedTable &k = kindOf(kind);
        test::ScriptedPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.c);
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        QStringList keys;
        for (const QString &desc : {tag + QStringLiteral(" ลบที่ C"), tag + QStringLiteral(" อยู่ครบ")}) {
            add(kind, desc);
            keys << keyOf(kind, desc);
            QVERIFY(!keys.last().isEmpty());
        }
        const QStringList gone = rowsUnder(kind, g, keys[0]), kept = rowsUnder(kind, g, keys[1]);
        const auto deletedInC = [&] {
            Db::execute(g.c, QStringLiteral("delete from %1 where %2=?").arg(k.table, k.keyColumn), {keys[0]});
        };
        if (weight)
            reweigh({{keys[0], QStringLiteral("1.234")}, {keys[1], QStringLiteral("1.234")}}, deletedInC);
        else
            editInBulk(kind, {{keys[0], tag + QStringLiteral(" ใหม่ 1")}, {keys[1], tag + QStringLiteral(" ใหม่ 2")}}, 3,
                       deletedInC);
        const bool refused = std::any_of(prompt.shown.cbegin(), prompt.shown.cend(), [](const auto &box) {
            return box.text.contains(QStringLiteral("ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก"));
        });
        QVERIFY2(refused, qPrintable(prompt.lastText()));
        QCOMPARE(rowsUnder(kind, g, keys[1]), kept);
        QCOMPARE(rowsUnder(kind, g, keys[0]), QStringList({gone[0], gone[1], QString()}));
    }

    // Another desk's change of company B's copy lands while the maintainer's weight save is under
    // way: after the save compared every company's copy and wrote company A, before its turn in B
    // (a trigger on the record of A's turn makes the change there, inside that turn). B's turn
    // writes nothing over it: a save there refuses the rest of the save (140 naming company B and
    // its desk; B and C as they were); a copy deleted, or another record made under the key, is
    // left alone and named in the saved message while A and C take the weight.
    void changeBetweenTheCheckAndTheTurn_data()
    {
        // The statement on B's copy: %1 B's database, %2 the key, %3 the copy's row number there.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");    // the refusal, or what the saved message says of B
        QTest::newRow("saved at desk B")
            << "update `%1`.aluinfo set al_desc=concat(al_desc,' B'),al_version=al_version+1,al_savedby='deskB',"
               "al_savedat=now() where al_field='%2'"
            << errorText(err::RecordChangedElsewhere).message;
        QTest::newRow("deleted") << "delete from `%1`.aluinfo where al_field='%2'" << "ถูกลบ";
        QTest::newRow("another record under the key")
            << "begin not atomic delete from `%1`.aluinfo where al_field='%2'; insert into `%1`.aluinfo "
               "(al_no,al_field,al_desc,al_origin) values (%3,'%2','ของ B เอง','B/ของ B เอง'); end"
            << "เป็นรายการอื่น";
    }
    void changeBetweenTheCheckAndTheTurn()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;  // "reload?": No
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        const QString desc = QStringLiteral("ระหว่างบันทึก ") + QString::fromUtf8(QTest::currentDataTag());
        add(QStringLiteral("profile"), desc);
        const QString key = keyOf(QStringLiteral("profile"), desc);
        // Written into the trigger's text, which takes no bound values: a key of digits only.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(key).hasMatch(), qPrintable(key));
        const qint64 rowInB = Db::scalar(g.b, QStringLiteral("select al_no from aluinfo where al_field=?"), {key}).toLongLong();
        const QStringList before = rowsUnder(QStringLiteral("profile"), g, key);
        const auto dropTrigger = [&] { Db::execute(g.a, QStringLiteral("drop trigger if exists qv_test_meanwhile")); };
        const auto dropped = qScopeGuard(dropTrigger);
        reweigh(key, QStringLiteral("1.234"), [&] {
            Db::execute(g.a, QStringLiteral("create trigger qv_test_meanwhile after insert on writetoken for each row %1")
                                 .arg(change.arg(g.b, key).arg(rowInB)));
        });
        dropTrigger();
        const QStringList after = rowsUnder(QStringLiteral("profile"), g, key);
        QVERIFY2(after[0] != before[0], "company A took the weight in the save's first turn");
        if (told == errorText(err::RecordChangedElsewhere).message) {
            const auto refused = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(), [&](const test::ScriptedPrompt::Shown &s) {
                return s.text.contains(told);
            });
            QVERIFY2(refused != prompt.shown.cend(), qPrintable(prompt.lastText()));
            QVERIFY2(refused->text.contains(QStringLiteral("บริษัท ") + test::CompanyGroup::named(g.b)) && refused->text.contains(QStringLiteral("deskB")),
                     qPrintable(refused->text));
            QCOMPARE(after[1], QString(before[1]).replace(desc, desc + QStringLiteral(" B")));
            QCOMPARE(after[2], before[2]);
            return;
        }
        const QString saved = prompt.lastText();
        QVERIFY2(saved.startsWith(kSaved), qPrintable(saved));
        const QString line = saved.section(QLatin1Char('\n'), 1);
        QVERIFY2(line.contains(QStringLiteral("บริษัท ") + test::CompanyGroup::named(g.b)) && line.contains(told), qPrintable(saved));
        QVERIFY(after[2] != before[2]);
        QCOMPARE(descsUnder(QStringLiteral("profile"), g, key),
                 QStringList({desc, told == QStringLiteral("ถูกลบ") ? QString() : QStringLiteral("ของ B เอง"), desc}));
    }

    // Company B does not answer when the maintainer's bulk editor or weight window reads the group,
    // and answers again before he saves his change of the group record: B's copy, saved there
    // before or never, was not read, so nothing is written over it. The save is refused (146
    // naming B, never a 140 naming no change) and no company is written; the window opened again
    // reads B, and the save reaches every company.
    void companyNotReadIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("weight");
        QTest::addColumn<bool>("savedInB");  // B's copy saved there before (its version past 0)
        for (const auto &[name, kind, weight] : kGroupEdits)
            for (const bool saved : {true, false})
                QTest::addRow("%s, B's copy %s", name, saved ? "saved there before" : "never saved")
                    << QString::fromLatin1(kind) << weight << saved;
    }
    void companyNotReadIsNotWrittenOver()
    {
        QFETCH(QString, kind);
        QFETCH(bool, weight);
        QFETCH(bool, savedInB);
        const CompanyGroup &g = group_;
        const SharedTable &k = kindOf(kind);
        const VersionedRecord &r = VersionedRecordOf(k.table);
        test::ScriptedPrompt prompt;  // "reload?": No
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        const QString desc = QString::fromUtf8(QTest::currentDataTag());
        add(kind, desc);
        const QString key = keyOf(kind, desc);
        QVERIFY(!key.isEmpty());
        if (savedInB)
            Db::execute(g.b, QStringLiteral("update %1 set %2=%2+2,%3='deskB' where %4=?").arg(r.table, r.versionColumn(), r.savedByColumn(), r.keyColumn),
                        {key});
        const QStringList before = rowsUnder(kind, g, key);
        const qint64 versionInB = ReadRecordVersion(g.b, k.table, key);
        const QString renamed = desc + QStringLiteral(" ชื่อใหม่");
        const auto save = [&](const std::function<void()> &beforeSave) {
            prompt.shown.clear();
            if (weight)
                reweigh(key, QStringLiteral("1.234"), beforeSave);
            else
                rename(kind, key, renamed, beforeSave);
        };
        {
            const auto away = g.unreachable(g.b);
            save([&] { away->giveBack(); });
        }
        const QString wrong = test::NotReadNamedOnly(prompt, g.b);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(rowsUnder(kind, g, key), before);
        QCOMPARE(ReadRecordVersion(g.b, k.table, key), versionInB);

        save({});
        QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
        const QStringList after = rowsUnder(kind, g, key);
        for (int i = 0; i < 3; ++i) QVERIFY2(after[i] != before[i], qPrintable(g.all()[i]));
        if (!weight) QCOMPARE(descsUnder(kind, g, key), QStringList({renamed, renamed, renamed}));
    }

    // The maintainer adds one new record in its window and saves it for the group, then a dozen in
    // one save: the dozen ask the server as often as the one (their keys checked free in each
    // company by one read, their rows written together), and every record is stored in every
    // company under one key of its own.
    void manyNewRecordsAskAsOftenAsOne_data() { kinds_data(); }
    void manyNewRecordsAskAsOftenAsOne()
    {
        QFETCH(QString, kind);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        QList<qint64> asked;
        QSet<QString> keys;
        for (int rows : {1, 12}) {
            QStringList descs;
            for (int i = 0; i < rows; ++i)
                descs << QStringLiteral("%1 ชุดละ %2 แถวที่ %3").arg(kind).arg(rows).arg(i);
            asked << addAll(kind, descs);
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
            for (const QString &desc : descs) {
                const QString key = keyOf(kind, desc);
                QVERIFY2(!key.isEmpty() && !keys.contains(key), qPrintable(desc));
                keys.insert(key);
                QCOMPARE(descsUnder(kind, g, key), QStringList({desc, desc, desc}));
            }
        }
        QVERIFY(asked[0] > 0);
        QCOMPARE(asked[1], asked[0]);
    }

    // A large press of new records checks only the keys and numbers it drew: a record of the
    // company that another desk's save holds meanwhile (its transaction still open) neither stops
    // nor delays the press, however many rows it stores.
    void largePressWaitsForNoOtherRecord_data() { kinds_data(); }
    void largePressWaitsForNoOtherRecord()
    {
        QFETCH(QString, kind);
        const bool part = kind == QLatin1String("part");
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        // The record the other desk is saving: one the company holds already.
        const QString table = part ? QStringLiteral("partprice") : QStringLiteral("aluinfo");
        const QString keyColumn = part ? QStringLiteral("pt_field") : QStringLiteral("al_field");
        const QString held = Db::scalar(g.a, QStringLiteral("select min(%1) from %2").arg(keyColumn, table)).toString();
        if (held.isEmpty()) {
            Db::execute(g.a, QStringLiteral("insert into aluinfo (al_no,al_field,al_desc) values (1,'00001','ของโต๊ะอื่น')"));
        }
        const QString heldKey = held.isEmpty() ? QStringLiteral("00001") : held;
        QSemaphore locked, done;
        QThread *desk = QThread::create([&] {
            RunTransaction(g.a, [&] {
                Db::scalar(g.a, QStringLiteral("select count(*) from %1 where %2=? for update").arg(table, keyColumn), {heldKey});
                locked.release();
                done.acquire();
            });
        });
        desk->start();
        locked.acquire();
        constexpr int Rows = 2000;
        ReplayOptions options;
        options.withRetry = false;
        options.showSavedMessage = false;
        GroupPress press;
        ReplayResult result = ReplayResult::Cancelled;
        QStringList descs;
        try {
            if (part) {
                PartSave save;
                for (int i = 0; i < Rows; ++i) {
                    PartRow r;
                    r.group = 1;
                    r.desc = QStringLiteral("ชุดใหญ่ %1").arg(i);
                    r.mainUnit = r.subUnit = QStringLiteral("ตัว");
                    r.unitCount = r.subCount = 1;
                    save.rows.push_back(r);
                    descs << r.desc;
                }
                result = SaveParts(g.all(), save, press, options);
            } else {
                std::vector<ProfileRow> rows;
                for (int i = 0; i < Rows; ++i) {
                    ProfileRow r;
                    r.group = 1;
                    r.length = 600;
                    r.desc = QStringLiteral("ชุดใหญ่ %1").arg(i);
                    r.code = QStringLiteral("L-%1").arg(i);
                    rows.push_back(r);
                    descs << r.desc;
                }
                result = SaveProfiles(g.all(), rows, {}, options, press);
            }
        } catch (...) {
            done.release();
            desk->wait();
            delete desk;
            throw;
        }
        done.release();
        desk->wait();
        delete desk;
        QVERIFY2(prompt.lastText().isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(result, ReplayResult::Completed);
        const QString descColumn = part ? QStringLiteral("pt_desc") : QStringLiteral("al_desc");
        for (const QString &db : g.all())
            QCOMPARE(Db::scalar(db, QStringLiteral("select count(distinct %1) from %2 where %3 like 'ชุดใหญ่ %'")
                                        .arg(keyColumn, table, descColumn))
                         .toInt(),
                     Rows);
    }

    // A window listing hundreds of a group's profiles reads their versions in each company by the
    // range of their keys: it holds exactly the versions of the keys it lists, not of the rows
    // between them it does not list, and none for a key the company lacks.
    void versionsOfManyKeysAreThoseListed()
    {
        const CompanyGroup &g = group_;
        QString rows;
        for (int i = 0; i < 300; ++i)
            rows += QStringLiteral("%1(%2,'%3',3,'ช่วง %2',%4)").arg(i ? QStringLiteral(",") : QString()).arg(60000 + i).arg(60000 + i).arg(i % 7);
        g.db->runSql(g.b, QStringLiteral("insert into aluinfo (al_no,al_field,al_group,al_desc,al_version) values ") + rows + QLatin1Char(';'));
        QStringList keys;
        for (int i = 0; i < 300; i += 3)
            keys << QString::number(60000 + i) << QString::number(60001 + i);
        keys << QStringLiteral("69990") << QStringLiteral("59990");  // none of B's
        const QHash<QString, qint64> read = ReadSharedVersionsIn(g.b, SharedProfiles(), keys);
        QCOMPARE(read, ReadRecordVersions(g.b, QStringLiteral("aluinfo"), keys));
        QCOMPARE(read.size(), keys.size() - 2);
        QCOMPARE(read.value(QStringLiteral("60013")), 13 % 7);
        g.db->runSql(g.b, QStringLiteral("delete from aluinfo where al_field between '60000' and '60299';"));
    }

    // The group windows read the other companies' versions of the profiles they list together, in
    // one read, by the range of hundreds of keys or the list of a few: each company holds exactly
    // the versions of the keys listed that it has, as read alone. A company whose database is gone
    // is left unread, and the others are read all the same.
    void otherCompaniesVersionsAreReadTogether_data()
    {
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("oneGone");
        for (const int listed : {4, 240})
            for (const bool gone : {false, true})
                QTest::addRow("%d keys%s", listed, gone ? ", a company gone" : "") << listed << gone;
    }
    void otherCompaniesVersionsAreReadTogether()
    {
        QFETCH(int, listed);
        QFETCH(bool, oneGone);
        const CompanyGroup &g = group_;
        const auto cleanup = qScopeGuard([&] {
            for (const QString &db : {g.b, g.c})
                g.db->runSql(db, QStringLiteral("delete from aluinfo where al_field between '70000' and '70399';"));
        });
        for (const QString &db : {g.b, g.c}) {
            QString rows;
            for (int i = 0; i < 400; ++i)
                rows += QStringLiteral("%1(%2,'%2',3,'ร่วม %2',%3)").arg(i ? QStringLiteral(",") : QString()).arg(70000 + i).arg(i % (db == g.b ? 7 : 5));
            g.db->runSql(db, QStringLiteral("insert into aluinfo (al_no,al_field,al_group,al_desc,al_version) values ") + rows + QLatin1Char(';'));
        }
        g.db->runSql(g.c, QStringLiteral("delete from aluinfo where al_field='70003';"));
        QStringList keys;
        for (int i = 0; keys.size() < listed; i += 3)
            keys << QString::number(70000 + i) << QString::number(70001 + i);
        keys << QStringLiteral("79990");  // no company's
        QStringList targets = g.all();
        const QString gone = g.c + QStringLiteral("gone");
        if (oneGone)
            targets.insert(2, gone);
        GroupVersions read;
        const qint64 before = Db::roundTrips();
        ReadGroupVersions(read, targets, g.a, SharedProfiles(), keys, {});
        if (!oneGone)
            QCOMPARE(Db::roundTrips() - before, 1);
        QVERIFY(!read.contains(g.a));
        for (const QString &key : keys)
            QVERIFY(!read.value(gone).has(key));
        // A key a company that answered lacks was read as not there (a copy made since is new, and
        // none there at the save is no record gone).
        for (const QString &db : {g.b, g.c}) {
            const QHash<QString, qint64> alone = ReadRecordVersions(db, QStringLiteral("aluinfo"), keys);
            QCOMPARE(alone.size(), keys.size() - (db == g.c ? 2 : 1));
            for (const QString &key : keys) {
                QVERIFY2(read.value(db).has(key), qPrintable(db + QLatin1Char(' ') + key));
                QCOMPARE(read.value(db).of(key), alone.value(key, AbsentWhenRead));
            }
        }
    }

    // A desk adds a new part; its grid shows the group's next key. Before it presses save, a desk of
    // company C stores a part of its own under that key. The first desk's part is stored under a
    // key of its own, and its saved message names the key shown and the key the part got.
    void partStoredUnderAnotherKeyIsNamed_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("rows");
        QTest::newRow("maintainer") << QStringLiteral("mnt") << 1;
        QTest::newRow("plain login of A") << QStringLiteral("deskA") << 1;
        // Every row's key moves onto the next row's: each row is named with its own.
        QTest::newRow("maintainer, three rows") << QStringLiteral("mnt") << 3;
    }
    void partStoredUnderAnotherKeyIsNamed()
    {
        QFETCH(QString, login);
        QFETCH(int, rows);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;
        CompanyGroup::signIn(login, g.a);
        const QString desc = QStringLiteral("part shown, taken %1 %2").arg(login).arg(rows);
        QStringList descs{desc};
        for (int i = 1; i < rows; ++i)
            descs << desc + QStringLiteral(" row %1").arg(i);
        QString shown;
        QVERIFY(addAll(QStringLiteral("part"), descs, [&](const QString &key) {
                    shown = key;
                    CompanyGroup::signIn(QStringLiteral("deskC"), g.c);
                    add(QStringLiteral("part"), desc + QStringLiteral(" by C"));
                    CompanyGroup::signIn(login, g.a);
                }) >= 0);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(descsUnder(QStringLiteral("part"), g, shown), QStringList({QString(), QString(), desc + QStringLiteral(" by C")}));
        const QString stored = keyOf(QStringLiteral("part"), desc);
        QVERIFY(!stored.isEmpty() && stored != shown);
        QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("รหัส %1 มีผู้ใช้แล้ว บันทึกเป็นรหัส %2\n").arg(shown, stored))
                     || prompt.lastText().endsWith(QStringLiteral("รหัส %1 มีผู้ใช้แล้ว บันทึกเป็นรหัส %2").arg(shown, stored)),
                 qPrintable(prompt.lastText()));
        for (const QString &d : descs)
            QVERIFY2(prompt.lastText().contains(QStringLiteral("บันทึกเป็นรหัส ") + keyOf(QStringLiteral("part"), d)),
                     qPrintable(d + QStringLiteral(": ") + prompt.lastText()));
    }

    // A group whose companies came with the supplied catalogue, upgraded to this release: its parts
    // and profiles keep the identity the group knew them by, whatever is renamed since. Company C's
    // copy of a supplied record bears another name than the maintainer's: C's desk renamed its own
    // copy, or the maintainer's rename stopped after company B. He then types a new length (a
    // part's count) in the bulk editor for it and for a second supplied record, which company B
    // holds as one it made itself under that key, and saves: every company's copy of the first
    // takes the change and none is told "another record"; B's own record is left alone and named.
    void renamedCopyTakesTheMaintainersEdit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("renamedByMember");
        for (const char *kind : {"part", "profile"})
            for (const bool member : {true, false})
                QTest::addRow("%s, %s", kind, member ? "renamed by C's desk" : "maintainer's rename stopped after B")
                    << QString::fromLatin1(kind) << member;
    }
    void renamedCopyTakesTheMaintainersEdit()
    {
        QFETCH(QString, kind);
        QFETCH(bool, renamedByMember);
        const CompanyGroup g = CompanyGroup::make();
        // The upgrade reaches the group's companies only.
        Db::executeAccount(QStringLiteral("delete from db2go where d2_db not in (?,?,?)"), {g.a, g.b, g.c});
        const test::ScriptRun upgraded = test::scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {},
                                                         {QStringLiteral("QV_ACCOUNT_DB=") + g.db->account()});
        QVERIFY2(upgraded.exitCode == 0, qPrintable(upgraded.err));
        const SharedTable &k = kindOf(kind);
        const bool part = kind == QLatin1String("part");
        const QString key = part ? QStringLiteral("0001") : QStringLiteral("00001");
        const QString own = part ? QStringLiteral("0002") : QStringLiteral("00002");
        const QString column = part ? QStringLiteral("pt_uncl") : QStringLiteral("al_uncl");
        const auto valuesUnder = [&](const QString &under) {
            QStringList out;
            for (const QString &db : g.all())
                out << Db::scalar(db, QStringLiteral("select %1 from %2 where %3=?").arg(column, k.table, k.keyColumn), {under}).toString();
            return out;
        };
        const QString renamed = Db::scalar(g.a, QStringLiteral("select %1 from %2 where %3=?").arg(k.descColumn, k.table, k.keyColumn), {key})
                                    .toString() + QStringLiteral(" (ชื่อใหม่)");
        test::ScriptedPrompt prompt;
        if (renamedByMember) {
            CompanyGroup::signIn(QStringLiteral("deskC"), g.c);
            rename(kind, key, renamed);
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
        } else {
            for (const QString &db : {g.a, g.b})
                Db::execute(db, QStringLiteral("update %1 set %2=? where %3=?").arg(k.table, k.descColumn, k.keyColumn), {renamed, key});
        }
        Db::execute(g.b, QStringLiteral("update %1 set %2=?,%3=? where %4=?").arg(k.table, k.descColumn, k.originColumn, k.keyColumn),
                    {QStringLiteral("ของ B เอง"), OriginOf({g.b}, own), own});
        const QStringList before = valuesUnder(key), ownBefore = valuesUnder(own);

        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        editInBulk(kind, {{key, QStringLiteral("321")}, {own, QStringLiteral("321")}}, part ? 4 : 6);
        const QString told = prompt.lastText();
        QVERIFY2(told.startsWith(kSaved), qPrintable(told));
        const QStringList after = valuesUnder(key);
        QVERIFY2(after[0] != before[0], qPrintable(after[0]));
        QCOMPARE(after, QStringList({after[0], after[0], after[0]}));
        QCOMPARE(valuesUnder(own), QStringList({after[0], ownBefore[1], after[0]}));
        QCOMPARE(told.count(QStringLiteral("เป็นรายการอื่น")), 1);
        QVERIFY2(told.contains(QStringLiteral("รหัส %1 ในบริษัท %2 เป็นรายการอื่น").arg(shownCode(kind, own), test::CompanyGroup::named(g.b))),
                 qPrintable(told));
    }

    // The maintainer's save of a new part or catalogue group stops at company B, and its box
    // (Retry/Cancel for the parts, the failure's message for a group) stays up. Meanwhile the group's draw lock is free, and a desk of company C
    // adds one of its own from its own connection without being refused; Retry then finishes the
    // maintainer's under a key of its own.
    void boxLeftOpenHoldsNoLock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("part") << QStringLiteral("part");
        QTest::newRow("catalogue group") << QStringLiteral("catalogue group");
    }
    void boxLeftOpenHoldsNoLock()
    {
        QFETCH(QString, kind);
        const bool part = kind == QLatin1String("part");
        const CompanyGroup &g = group_;
        const QString mine = kind + QStringLiteral(" กล่องค้าง"), theirs = kind + QStringLiteral(" ของ C ระหว่างรอ");
        const QString sql = part ? QStringLiteral("select group_concat(pt_desc) from partprice where pt_field=?")
                                 : QStringLiteral("select group_concat(ag_desc) from alugroup where ag_no=?");
        refuseAddsIn(g, part ? QStringLiteral("partprice") : QStringLiteral("alugroup"));
        test::RetryStepPrompt prompt;
        prompt.answers << true;
        int lockFree = -1;
        ReplayResult otherDesk = ReplayResult::Cancelled;
        QString otherFailure, otherKey;
        // Company C's desk, from its own connection: its own add, unless the lock is taken (it
        // would wait for the clerk, then be refused).
        const auto deskOfC = [&] {
            lockFree = Db::scalar(Db::accountDbName(), QStringLiteral("select is_free_lock(?)"), {GroupDrawLockName(g.all())}).toInt();
            if (lockFree != 1) return;
            ReplayOptions options;
            options.withRetry = false;
            options.showSavedMessage = false;
            options.drawOver = g.all();
            if (!part) {
                qint64 number = 0;
                otherDesk = SaveNewGroup({g.c}, QStringLiteral("P"), theirs, false, options, &number);
                otherKey = QString::number(number);
                return;
            }
            PartSave save;
            PartRow r;
            r.group = 1;
            r.desc = theirs;
            r.mainUnit = r.subUnit = QStringLiteral("ตัว");
            r.unitCount = r.subCount = 1;
            save.rows.push_back(r);
            GroupPress press;
            otherDesk = SaveParts({g.c}, save, press, options);
            otherKey = save.rows.front().field;
        };
        // The box: Retry/Cancel for the parts, the failure's message for a group (pressed again).
        (part ? prompt.atRetry : prompt.atMessage) = [&] {
            acceptAddsIn(g);
            QThread *desk = QThread::create([&] {
                try {
                    deskOfC();
                } catch (const QvError &e) {
                    otherFailure = QStringLiteral("%1 %2").arg(e.number()).arg(e.detail());
                }
            });
            desk->start();
            desk->wait();
            delete desk;
        };
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        QString key;
        if (part) {
            add(kind, mine);
            key = keyOf(kind, mine);
        } else {
            frmProfileName d(QStringLiteral("P"));
            d.show();
            child<QLineEdit>(d, QStringLiteral("txtProfileName"))->setText(mine);
            for (int press = 0; press < 2 && d.isVisible(); ++press)
                QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
            key = Db::scalar(g.a, QStringLiteral("select max(ag_no) from alugroup where ag_desc=?"), {mine}).toString();
        }
        acceptAddsIn(g);
        QCOMPARE(prompt.retries, part ? 1 : 0);
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        QCOMPARE(lockFree, 1);
        QCOMPARE(otherDesk, ReplayResult::Completed);
        QVERIFY(!key.isEmpty() && key != otherKey);
        for (const QString &db : g.all()) {
            QCOMPARE(Db::scalar(db, sql, {key}).toString(), mine);
            QCOMPARE(Db::scalar(db, sql, {otherKey}).toString(), db == g.c ? theirs : QString());
        }
        QVERIFY(prompt.shownUnderLock().isEmpty());
    }
};

QTEST_MAIN(TestGroupKeys)
#include "tst_groupkeys.moc"
