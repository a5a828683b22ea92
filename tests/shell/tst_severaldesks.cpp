// Two desks with the same record open. Each record kind a window edits (VersionedRecords: a job,
// a design, a customer, a supplier, a profile's price, a part's price, a glass item's price, a
// project's pay schedule, an employee, a day's stamp, a document kind's format, the design
// catalogue's order of a group or work type) is
// read at two desks; the first saves, then the second's save is refused, naming the first desk's
// login and the time of its save, and MariaDB keeps the first desk's change; read again, the second
// desk's save goes through. The job is also driven through the job window: a quantity typed there
// over a job another desk saved since is refused, the window reloads the job on the clerk's Yes,
// and the quantity typed again is stored. A design group or work type renamed in place in the job
// window's catalogue over another desk's later name or picture is refused the same way. Every source that writes a versioned table either checks
// the version or is named here with its reason, so a new edit store cannot slip past.
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include "base/ClaimedPress.h"
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "base/Rights.h"
#include "base/Rounding.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/forms/GridView.h"
#include "accounts/PayTerm.h"
#include "catalogue/AluEditors.h"
#include "catalogue/AluPrices.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/Colours.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/SameOrigin.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartPrices.h"
#include "catalogue/PartsUnit.h"
#include "catalogue/TargetDatabases.h"
#include "base/DocumentNumber.h"
#include "designs/CatalogueEntries.h"
#include "designs/DesignGrid.h"
#include "designs/DesignStore.h"
#include "designs/MakerDefaults.h"
#include "job/Catalogue.h"
#include "job/JobRights.h"
#include "job/JobStore.h"
#include "job/MaterialGrids.h"
#include "job/JobWorkspace.h"
#include "parties/Credit.h"
#include "parties/Customers.h"
#include "parties/JobHistory.h"
#include "parties/Suppliers.h"
#include "people/Employees.h"
#include "people/PaySettings.h"
#include "people/Stamps.h"
#include "shell/forms/frmMain.h"
#include "support/OwnDesignPress.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::child;

namespace {

// Another workstation: a thread of its own for the whole test, so that its statements go on
// connections of its own (the data layer keeps connections per thread).
class OtherWorkstation {
public:
    OtherWorkstation()
    {
        thread_.start();
        context_.moveToThread(&thread_);
    }
    ~OtherWorkstation()
    {
        thread_.quit();
        thread_.wait();
    }
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
    }

private:
    QObject context_;
    QThread thread_;
};

// What a desk keeps after reading the record: its save of a value, as the desk's login. A refused
// save shows its message (through the prompt) and throws nothing.
using DeskSave = std::function<void(const QString &value, const QString &login)>;

struct KindDesk {
    std::function<DeskSave()> open;   // reads the record as it is stored now
    std::function<QString()> stored;  // the edited value as MariaDB holds it
};

// The store's refusal as the windows show it.
void shown(const std::function<void()> &save)
{
    try {
        save();
    } catch (const QvError &e) {
        ShowError(e);
    }
}

QString number(double v) { return QString::number(v, 'f', 2); }

// The demo job with two rows, read into a workspace of a desk of its own.
struct JobDesk {
    JobState state;
    job::JobWorkspace ws{state};
};

job::SaveContext jobContext(const QString &db, const QString &login)
{
    job::SaveContext ctx;
    ctx.companyDb = db;
    ctx.userDisplayName = login;
    ctx.login = login;
    ctx.appTitle = QStringLiteral("Quorvane");
    return ctx;
}

QString storedQuantity(const QString &db, int jobNo)
{
    JobDesk d;
    job::OpenJob(d.ws, db, jobNo, 10, QStringLiteral("Quorvane"));
    return number(parseOptionalNumber(d.ws.mfgPrice.text(1, job::PriceCol::Qty)).value_or(-1));
}

QString projectOf(const QString &db, int jobNo)
{
    return Db::scalar(db, QStringLiteral("select jh_running from jobhist where jh_no=?"), {jobNo}).toString();
}

// The bar price of the group's first profile in colour 01 at thickness 05, as the profile stores.
QString firstBarPrice(const QString &db)
{
    const auto spec = catalogue::MakePriceSpec(QStringLiteral("A"), 3, QStringLiteral("01"), QStringLiteral("05"));
    return number(catalogue::SearchPrices(db, 3, spec, false).at(0).price);
}

// A profile's price saved by the stores other than its price window: typed in a job's material
// list, and worked out by the weight window's price run.
void profileDesks(std::map<QString, KindDesk> &k, const QString &db)
{
    k[QStringLiteral("profile (job's material list)")] = {
        [db] {
            const auto spec = catalogue::MakePriceSpec(QStringLiteral("A"), 3, QStringLiteral("01"), QStringLiteral("05"));
            auto lines = std::make_shared<std::vector<engine::MaterialLine>>(1);
            lines->at(0).field = catalogue::SearchPrices(db, 3, spec, false).at(0).field;
            lines->at(0).priceColumn = catalogue::names::priceColumn("01", "05");
            lines->at(0).quantity = QStringLiteral("1");
            engine::CatalogueCache catalogue(db);
            catalogue.load();
            job::NoteProfileVersions(catalogue, *lines);
            return DeskSave([lines, db](const QString &value, const QString &login) {
                App::instance().login.UserCode = login;
                job::CommitSupplyPriceEdit(*lines, 1, 1, value, db, job::JobRights{});  // shows its refusal itself
            });
        },
        [db] { return firstBarPrice(db); }};
    k[QStringLiteral("profile (weight window's price run)")] = {
        [db] {
            const auto columns = catalogue::WeightColumns(db, QStringLiteral("01"), QStringLiteral("0"));
            const std::vector<catalogue::WeightRow> read = catalogue::SearchWeights(db, 3, columns);
            return DeskSave([columns, read, db](const QString &value, const QString &login) {
                // The weight that gives the bar price typed, at thickness 05 alone.
                std::vector<catalogue::WeightRow> rows{read.at(0)};
                catalogue::WeightRow &r = rows[0];
                const QString perKilogram = r.type == QLatin1String("S") ? QStringLiteral("ac_solid") : QStringLiteral("ac_hollow");
                const double kg = Db::scalar(db, QStringLiteral("select %1 from alucolor where ac_id='01'").arg(perKilogram)).toDouble();
                for (size_t i = 0; i < columns.size(); ++i)
                    r.weights[i] = columns[i].thicknessId == QLatin1String("05") ? value.toDouble() / (kg * r.length / 100) : 0;
                shown([&] { catalogue::PriceRunFromWeights(db, QStringLiteral("01"), columns, rows, login); });
            });
        },
        [db] { return firstBarPrice(db); }};
}

// The register's employee, and a stamp of the demo month's first day on its day sheet.
void peopleDesks(std::map<QString, KindDesk> &k, const QString &db)
{
    k[QStringLiteral("employee")] = {
        [db] {
            people::Employee e = *people::LoadEmployee(db, QStringLiteral("0001"));
            return DeskSave([e, db](const QString &value, const QString &login) mutable {
                e.name = value;
                shown([&] { people::UpdateEmployee(db, e, login); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select ep_name from employee where ep_id='0001'")).toString(); }};
    auto firstDay = [db] {
        auto grid = std::make_shared<GridModel>();
        auto read = std::make_shared<people::SheetRead>();
        people::LoadDaySheet(db, Db::scalar(db, QStringLiteral("select min(st_date) from stamp")).toDate(), true, *grid,
                             read.get());
        return std::pair{grid, read};
    };
    k[QStringLiteral("stamp")] = {
        [db, firstDay] {
            const auto [grid, read] = firstDay();
            return DeskSave([grid, read, db](const QString &value, const QString &login) {
                grid->setText(1, people::col::Site, value);
                shown([&] { people::SaveSheet(db, *grid, *read, login); });
            });
        },
        [firstDay] { return firstDay().first->text(1, people::col::Site); }};
}

// The document formats window's save of kind 1's prefix, and the design catalogue's order window
// moving its first group or the first group's first work type.
void listDesks(std::map<QString, KindDesk> &k, const QString &db)
{
    k[QStringLiteral("document format")] = {
        [db] {
            auto read = std::make_shared<DigitFormatsRead>(ReadDigitFormats(db));
            return DeskSave([read, db](const QString &value, const QString &login) {
                DigitChoices c;
                c.usePrefix = true;
                c.prefix[0] = value;
                c.useCounter = true;
                c.counterWidth = 4;
                const DigitPreview p = BuildDigitPreview(c, QDate(2025, 10, 9), true);
                shown([&] { SaveDigitFormats(db, p, {true, false, false, false, false, false}, *read, login); });
            });
        },
        [db] { return ReadRunningRow(db, 1).dig1; }};
    for (const bool groups : {true, false}) {
        const QString table = groups ? QStringLiteral("imggroup") : QStringLiteral("images");
        const QString first = groups ? QStringLiteral("select min(ig_no) from imggroup")
                                     : QStringLiteral("select min(im_no) from images where im_group=(select im_group from images order by im_no limit 1)");
        const QString sortOf = groups ? QStringLiteral("select ig_sort from imggroup where ig_no=(%1)").arg(first)
                                      : QStringLiteral("select im_sort from images where im_no=(%1)").arg(first);
        auto kind = [db, groups] {
            return groups ? QStringLiteral("L")
                          : QStringLiteral("R") + Db::scalar(db, QStringLiteral("select im_group from images order by im_no limit 1")).toString();
        };
        k[groups ? QStringLiteral("design group") : QStringLiteral("work type")] = {
            [db, kind, first] {
                auto grid = std::make_shared<GridModel>();
                auto read = std::make_shared<designs::CatalogueOrderRead>();
                const QString listed = kind();
                designs::FillOrderGrid(*grid, db, listed, read.get());
                const QString no = Db::scalar(db, first).toString();
                return DeskSave([read, db, listed, no](const QString &value, const QString &login) {
                    shown([&] { designs::SaveCatalogueOrder(db, listed, {{no.toLongLong(), value.toLongLong()}}, *read, login); });
                });
            },
            [db, sortOf] { return Db::scalar(db, sortOf).toString(); }};
        // The same entry's name, renamed in place in the job window's catalogue.
        k[groups ? QStringLiteral("design group (job window's catalogue)") : QStringLiteral("work type (job window's catalogue)")] = {
            [db, groups, first] {
                auto read = std::make_shared<job::CatalogueRead>();
                job::NoteCatalogueRead(*read, job::LoadCatalogue(db, QString()));
                const QString no = Db::scalar(db, first).toString();
                return DeskSave([read, db, groups, no](const QString &value, const QString &login) {
                    ClaimedPress press;
                    shown([&] {
                        groups ? job::RenameGroup(db, no, value, *read, login, press)
                               : job::RenameWorkType(db, no, value, *read, login, press);
                    });
                });
            },
            [db, groups, first] {
                return Db::scalar(db, groups ? QStringLiteral("select ig_desc from imggroup where ig_no=(%1)").arg(first)
                                             : QStringLiteral("select im_desc from images where im_no=(%1)").arg(first))
                    .toString();
            }};
    }
}

// Deletes the rows of a kind's table that `login` saved last and stores them again as they were: a
// record deleted and made anew under its number, as a desk deleting it and another adding one that
// draws the freed number would leave it. Returns the rows made again.
qint64 madeAgain(const QString &db, const VersionedRecord &r, const QString &login)
{
    const QString t = Db::checkedIdentifier(r.table), key = Db::checkedIdentifier(r.keyColumn);
    // The copy leaves out the version columns (invisible to "select *"): the rows start as new rows do.
    Db::execute(db, QStringLiteral("create temporary table qv_madeagain as select * from %1 where %2=?")
                        .arg(t, Db::checkedIdentifier(r.savedByColumn())),
                {login});
    const qint64 rows = Db::scalar(db, QStringLiteral("select count(*) from qv_madeagain")).toLongLong();
    Db::execute(db, QStringLiteral("delete from %1 where %2 in (select %2 from qv_madeagain)").arg(t, key));
    Db::execute(db, QStringLiteral("insert into %1 select * from qv_madeagain").arg(t));
    Db::execute(db, QStringLiteral("drop temporary table qv_madeagain"));
    return rows;
}

// The clerk types a quantity on the job window's first row.
void typeQuantity(frmMain &w, const QString &qty)
{
    auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
    grid->setFocus();
    grid->setCurrentCell(1, job::PriceCol::Qty);
    auto *txtInput = child<QLineEdit>(w, QStringLiteral("txtInput"));
    QVERIFY(txtInput->isVisible());
    txtInput->selectAll();
    QTest::keyClicks(txtInput, qty);
    QTest::keyClick(txtInput, Qt::Key_Return);
}

// Every store of a versioned record, by the name of its case; each case's kind is the part before
// " (" (several stores may write one kind).
// Records a window shows and saves whole: the company profile, the pay settings, a colour's price
// per kilogram, a debtor's entry (changed only by the login that added it, whichever login the
// save names) and a login's deny list, the last two in the account database.
void wholeRecordDesks(std::map<QString, KindDesk> &k, const QString &db)
{
    k[QStringLiteral("company profile")] = {
        [db] {
            CompanyProfile p = *LoadProfile(db, 1);
            return DeskSave([p, db](const QString &value, const QString &login) mutable {
                p.company = value;
                WriteToken press;
                shown([&] { SaveProfile(db, p, false, std::nullopt, std::nullopt, press, login); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select cp_comp from company where cp_no=1")).toString(); }};
    k[QStringLiteral("pay settings")] = {
        [db] {
            auto read = std::make_shared<qint64>(0);
            people::LoadOvertimeRate(db, read.get());
            return DeskSave([read, db](const QString &value, const QString &login) {
                WriteToken press;
                shown([&] { people::SaveOvertimeRate(db, value, *read, login, press); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select cast(ps_ot as char) from payset")).toString(); }};
    k[QStringLiteral("colour")] = {
        [db] {
            auto read = std::make_shared<ReadVersions>();
            for (const catalogue::ColourRow &c : catalogue::ReadColours(db))
                if (c.id == QLatin1String("01")) read->note({{c.id, c.version}});
            return DeskSave([read, db](const QString &value, const QString &login) {
                ChangeList edits;
                edits.record(QStringLiteral("01"), QStringLiteral("ac_solid"), value.toDouble());
                ClaimedPress press;
                shown([&] { catalogue::SaveKilogramPrices(db, edits, *read, login, press); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select cast(ac_solid as char) from alucolor where ac_id='01'")).toString(); }};
    k[QStringLiteral("rounding step")] = {
        [db] {
            const RoundingStepRead read = ReadRoundingStep(db);
            return DeskSave([read, db](const QString &value, const QString &login) {
                WriteToken press;
                shown([&] { SaveRoundingStep(db, value.toInt(), read, login, press); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select cd_type from curadjust")).toString(); }};
    k[QStringLiteral("off-cut allowance")] = {
        [db] {
            auto read = std::make_shared<qint64>(0);
            catalogue::ReadAllowance(db, read.get());
            return DeskSave([read, db](const QString &value, const QString &login) {
                WriteToken press;
                shown([&] { catalogue::SaveAllowance(db, value, 1, *read, login, press); });
            });
        },
        [db] { return QString::number(Db::scalar(db, QStringLiteral("select al_plus from aluplus")).toDouble(), 'f', 1); }};
    const QString owner = QStringLiteral("qvowner");
    k[QStringLiteral("debtor")] = {
        [owner] {
            const QString acc = Db::accountDbName();
            int number = Db::scalar(acc, QStringLiteral("select min(cd_no) from db2credit where cd_login=?"), {owner}).toInt();
            if (number == 0) {
                parties::CreditEntry e;
                e.name = QStringLiteral("ร้านค้างจ่าย");
                e.amount = QStringLiteral("12,500");
                number = parties::SaveCredit(acc, e, owner, QStringLiteral("เจ้าของรายการ"));
            }
            auto e = std::make_shared<parties::CreditEntry>(parties::ReadCredit(acc, number));
            return DeskSave([e, acc, owner](const QString &value, const QString &login) {
                e->phone = value;
                WriteToken press;
                shown([&] { parties::SaveCredit(acc, *e, owner, QStringLiteral("เจ้าของรายการ"), {}, press, nullptr, login); });
            });
        },
        [owner] {
            return Db::scalar(Db::accountDbName(), QStringLiteral("select cd_tell from db2credit where cd_login=? order by cd_no limit 1"),
                              {owner})
                .toString();
        }};
    // The value is the deny list saved: the one right of the two shown that is denied.
    const QString clerk = QStringLiteral("qvrights");
    k[QStringLiteral("rights")] = {
        [db, clerk] {
            Db::execute(Db::accountDbName(), QStringLiteral("insert ignore into db2go (d2_musra,d2_db) values (?,?)"), {clerk, db});
            auto read = std::make_shared<qint64>(0);
            LoadDenyList(clerk, read.get());
            return DeskSave([read, clerk](const QString &value, const QString &login) {
                WriteToken press;
                shown([&] { SaveDenyList(clerk, {7, 9}, {value.mid(1).toInt()}, *read, login, press); });
            });
        },
        [clerk] { return LoadDenyList(clerk); }};
    // The company's unit of length, kept in the rows of its logins.
    k[QStringLiteral("length unit")] = {
        [db, clerk] {
            Db::execute(Db::accountDbName(), QStringLiteral("insert ignore into db2go (d2_musra,d2_db) values (?,?)"), {clerk, db});
            const catalogue::LengthUnitRead read = catalogue::ReadLengthUnit(db);
            return DeskSave([read, db](const QString &value, const QString &login) {
                WriteToken press;
                shown([&] { catalogue::SaveLengthUnit(db, catalogue::LengthUnitChoice(value.toInt(), QStringLiteral("1")), read, login, press); });
            });
        },
        [clerk] {
            return Db::scalar(Db::accountDbName(), QStringLiteral("select d2_metremulti from db2go where d2_musra=?"), {clerk}).toInt() == 10
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
        }};
}

std::map<QString, KindDesk> desks(const QString &db, int jobNo)
{
    std::map<QString, KindDesk> k;
    k[QStringLiteral("job")] = {
        [db, jobNo] {
            auto d = std::make_shared<JobDesk>();
            job::OpenJob(d->ws, db, jobNo, 10, QStringLiteral("Quorvane"));
            return DeskSave([d, db](const QString &value, const QString &login) {
                // A quantity is typed as a count; it is stored and read back with two decimals.
                QVERIFY(test::TypeNumber(d->ws, 1, job::PriceCol::Qty, QString::number(value.toDouble(), 'f', 0)));
                job::SaveLater(d->ws, jobContext(db, login));  // shows its refusal itself
            });
        },
        [db, jobNo] { return storedQuantity(db, jobNo); }};
    k[QStringLiteral("design")] = {
        [db] {
            auto grid = std::make_shared<GridModel>();
            designs::LayoutDesignGrid(*grid);
            const designs::OpenedDesign d = designs::OpenDesign(db, QStringLiteral("opno0101"));
            designs::FillDesignGrid(*grid, d.records, d.ruleForm, 10, designs::LoadDesignLists(db, QStringLiteral("opno01")),
                                    designs::CatalogueMaterialNames(db));
            designs::DesignSave s;
            s.addMode = false;
            s.designId = d.id;
            s.code = d.code;
            s.comment = d.comment;
            s.lengthMultiplier = 10;
            s.readDb = db;
            s.readVersion = d.version;
            return DeskSave([s, grid, db](const QString &value, const QString &login) mutable {
                s.name = value;
                s.login = login;
                catalogue::ReplayOptions quiet;
                quiet.showSavedMessage = false;
                shown([&] { designs::SaveDesign({db}, s, *grid, quiet); });
            });
        },
        [db] {
            return Db::scalar(db, QStringLiteral("select ji_name from jobitem where ji_jobid='opno0101'")).toString();
        }};
    k[QStringLiteral("design (pricing defaults window)")] = {
        [db] {
            auto read = std::make_shared<ReadVersions>();
            auto grid = std::make_shared<GridModel>();
            designs::LayoutMakerGrid(*grid);
            designs::FillMakerGrid(*grid, db, QStringLiteral("opno01"), read.get());
            return DeskSave([read, db](const QString &value, const QString &login) {
                ChangeList edits;
                edits.record(QStringLiteral("opno0101"), QStringLiteral("mk_name"), value);
                shown([&] { designs::SaveMakerEdits(db, edits, *read, login); });
            });
        },
        k[QStringLiteral("design")].stored};
    k[QStringLiteral("customer")] = {
        [db] {
            parties::Customer c = parties::ListCustomers(db).at(1);
            return DeskSave([c, db](const QString &value, const QString &login) mutable {
                c.name = value;
                shown([&] { parties::UpdateCustomer(db, c, login); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select cs_name from customer where cs_no=2")).toString(); }};
    k[QStringLiteral("supplier")] = {
        [db] {
            parties::Supplier s = parties::ListSuppliers(db).at(1);
            return DeskSave([s, db](const QString &value, const QString &login) mutable {
                s.company = value;
                shown([&] { parties::UpdateSupplier(db, s, login); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select sp_comp from supplier where sp_no=2")).toString(); }};
    k[QStringLiteral("profile")] = {
        [db] {
            const auto spec = catalogue::MakePriceSpec(QStringLiteral("A"), 3, QStringLiteral("01"), QStringLiteral("05"));
            const catalogue::PriceRow row = catalogue::SearchPrices(db, 3, spec, false).at(0);
            auto read = std::make_shared<ReadVersions>();
            read->note({{row.field, row.version}});
            return DeskSave([row, read, db](const QString &value, const QString &login) {
                ChangeList edits;
                edits.record(row.field, catalogue::names::priceColumn("01", "05"), value.toDouble());
                shown([&] { catalogue::SavePriceEdits(db, edits, *read, login); });
            });
        },
        [db] { return firstBarPrice(db); }};
    k[QStringLiteral("part")] = {
        [db] {
            const catalogue::PartPriceRow row = catalogue::ReadPartPrices(db, 1, QStringLiteral("00"), false).at(0);
            auto read = std::make_shared<ReadVersions>();
            read->note({{row.field, row.version}});
            return DeskSave([row, read, db](const QString &value, const QString &login) {
                ChangeList edits;
                edits.record(row.field, catalogue::PartPriceColumn(QStringLiteral("00"), 5), value.toDouble());
                shown([&] { catalogue::SavePartPrices(db, edits, *read, login); });
            });
        },
        [db] { return number(catalogue::ReadPartPrices(db, 1, QStringLiteral("00"), false).at(0).price); }};
    k[QStringLiteral("part (bulk part editor)")] = {
        [db] {
            const catalogue::PartUnitRow row = catalogue::ReadPartUnits(db, 1).at(0);
            auto read = std::make_shared<catalogue::GroupVersions>();
            auto press = std::make_shared<GroupPress>();
            (*read)[db].note({{row.field, row.version}});
            return DeskSave([row, read, press, db](const QString &value, const QString &login) {
                ChangeList edits;
                edits.record(row.field, QStringLiteral("pt_desc"), value);
                catalogue::ReplayOptions quiet;
                quiet.showSavedMessage = false;
                shown([&] { catalogue::SavePartsUnit({db}, edits, quiet, db, *read, *press, login); });
            });
        },
        [db] { return catalogue::ReadPartUnits(db, 1).at(0).desc; }};
    // The group names editor's store: the rename replayed over the companies (its own alone here).
    k[QStringLiteral("catalogue group")] = {
        [db] {
            catalogue::CatalogueGroup group;
            for (const catalogue::CatalogueGroup &g : catalogue::ReadGroups(db, QStringLiteral("A")))
                if (g.no == 3) group = g;
            auto read = std::make_shared<catalogue::GroupVersions>();
            auto press = std::make_shared<GroupPress>();
            (*read)[db].note({{QStringLiteral("3"), group.version}});
            return DeskSave([read, press, db](const QString &value, const QString &login) {
                ChangeList edits;
                edits.record(QStringLiteral("3"), QStringLiteral("ag_desc"), value);
                catalogue::ReplayOptions quiet;
                quiet.showSavedMessage = false;
                catalogue::SameRecordReplay replay(catalogue::SharedCatalogueGroups(), db, edits, *read, *press);
                catalogue::TargetWork work;
                work.write = [&](const QString &company) {
                    catalogue::WriteSameRecordEdits(replay, company, login,
                                                    [](const ChangeList &same) { return catalogue::GroupNameStatements(same); });
                };
                shown([&] { replay.run({db}, work, quiet); });
            });
        },
        [db] { return Db::scalar(db, QStringLiteral("select ag_desc from alugroup where ag_no=3")).toString(); }};
    k[QStringLiteral("glass")] = {
        [db] {
            const catalogue::GlassItem item = catalogue::ReadGlassItems(db, QStringLiteral("01")).at(0);
            auto read = std::make_shared<ReadVersions>();
            read->note({{QString::number(item.no), item.version}});
            return DeskSave([item, read, db](const QString &value, const QString &login) {
                ChangeList items, processes;
                items.record(QString::number(item.no), catalogue::GlassItemColumn(5), value.toDouble());
                shown([&] { catalogue::SaveGlassChanges(db, items, processes, *read, login); });
            });
        },
        [db] { return number(catalogue::ReadGlassItems(db, QStringLiteral("01")).at(0).price); }};
    profileDesks(k, db);
    k[QStringLiteral("pay schedule")] = {
        [db, jobNo] {
            const QString running = projectOf(db, jobNo);
            const qint64 version = ReadRecordVersion(db, QStringLiteral("pay schedule"), running);
            return DeskSave([db, running, version](const QString &value, const QString &login) {
                GridModel grid;
                accounts::TermLines lines;
                accounts::LayoutPayTermGrid(grid, 7);
                accounts::CreateSchedule(grid, lines, 2, QString(), int64_t(10000000), accounts::TermRates{});
                lines[0].percent = ExactDecimal{60, 0};
                lines[1].percent = ExactDecimal{40, 0};
                lines[0].detail = value;
                accounts::ScheduleHeader h;
                h.running = running;
                h.terms = 2;
                h.readVersion = version;
                h.login = login;
                shown([&] { accounts::SaveSchedule(db, lines, h); });
            });
        },
        [db, jobNo] {
            return Db::scalar(db, QStringLiteral("select pt_detail from payterm where pt_jh_running=? and pt_term=1"),
                              {projectOf(db, jobNo)})
                .toString();
        }};
    peopleDesks(k, db);
    listDesks(k, db);
    wholeRecordDesks(k, db);
    return k;
}

// The values the two desks type: text for names and descriptions, a number for quantities and
// prices.
std::pair<QString, QString> valuesOf(const QString &store)
{
    static const QStringList texts{QStringLiteral("design"), QStringLiteral("design (pricing defaults window)"),
                                   QStringLiteral("customer"), QStringLiteral("supplier"),
                                   QStringLiteral("part (bulk part editor)"), QStringLiteral("pay schedule"),
                                   QStringLiteral("employee"), QStringLiteral("stamp"), QStringLiteral("company profile"),
                                   QStringLiteral("debtor"), QStringLiteral("catalogue group")};
    if (texts.contains(store))
        return {QStringLiteral("แก้จากเครื่องหนึ่ง"), QStringLiteral("แก้จากเครื่องสอง")};
    if (store == QLatin1String("job"))
        return {QStringLiteral("7.00"), QStringLiteral("9.00")};
    if (store == QLatin1String("rounding step"))
        return {QStringLiteral("10"), QStringLiteral("100")};
    if (store == QLatin1String("off-cut allowance"))
        return {QStringLiteral("12.5"), QStringLiteral("25.5")};
    // A prefix; an order is a whole number.
    if (store == QLatin1String("document format"))
        return {QStringLiteral("QA-"), QStringLiteral("QB-")};
    if (store == QLatin1String("rights"))
        return {QStringLiteral(".7"), QStringLiteral(".9")};
    // Millimetres, then centimetres.
    if (store == QLatin1String("length unit"))
        return {QStringLiteral("1"), QStringLiteral("0")};
    if (store == QLatin1String("design group") || store == QLatin1String("work type"))
        return {QStringLiteral("77"), QStringLiteral("99")};
    // A bar price the weight run works out is whole.
    if (store == QLatin1String("profile (weight window's price run)"))
        return {QStringLiteral("700.00"), QStringLiteral("900.00")};
    return {QStringLiteral("111.50"), QStringLiteral("222.50")};
}

}  // namespace

class TestSeveralDesks : public test::JobWindowTest {
    Q_OBJECT
    std::unique_ptr<OtherWorkstation> other;
    int jobNo = 0;

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::Unchanged);
        other = std::make_unique<OtherWorkstation>();
        jobNo = Db::scalar(db->company(), QStringLiteral("select min(jh_no) from jobhist")).toInt();
        QVERIFY(jobNo > 0);
    }
    void cleanupTestCase()
    {
        other.reset();
        endJobWindowTests();
    }

    // Three desks, as a walker met it: one saves a job as new and saves it again; it is open in the
    // job window at a second; a third deletes it from the customer's job history, then saves another
    // job as new, which gets a number of its own (a number is never given twice), and saves it
    // again. The window's save names its job gone, and the third desk's job stays as stored. It runs first: the format cases below change the
    // quotation numbering a new job draws from.
    void jobWindowOverAJobDeletedAndItsNumberDrawnAgain()
    {
        test::ScriptedPrompt prompt;
        const QString co = db->company();
        auto saveAsNew = [&](const QString &customer, const QString &name, const QString &qty) {
            int made = 0;
            other->run([&] {
                JobDesk desk;
                job::OpenJob(desk.ws, co, jobNo, 10, QStringLiteral("Quorvane"));
                desk.state.JobMode = QStringLiteral("NS");
                if (job::SaveFirst(desk.ws, jobContext(co, QStringLiteral("somchai")), {customer, name, QString(), QStringLiteral("0")}).outcome
                        == job::SaveOutcome::Saved
                    && test::TypeNumber(desk.ws, 1, job::PriceCol::Qty, qty)
                    && job::SaveLater(desk.ws, jobContext(co, QStringLiteral("somchai"))).outcome == job::SaveOutcome::Saved)
                    made = job::JobNoOfMode(desk.state.JobMode);
            });
            return made;
        };
        const int held = saveAsNew(QStringLiteral("C0003"), QStringLiteral("newE"), QStringLiteral("13"));
        QVERIFY2(held > 0, qPrintable(prompt.lastText()));
        test::LoginAsAdmin(co);
        App::instance().login.UserCode = QStringLiteral("admin");
        frmMain w;
        w.show();
        QVERIFY(w.openStoredJob(held));

        other->run([&] {
            for (const parties::StoredJob &j : parties::ListJobHistory(co, QStringLiteral("C0003"), false))
                if (j.jobNo == held) parties::DeleteStoredJob(co, j);
        });
        const int third = saveAsNew(QStringLiteral("C0002"), QStringLiteral("after138"), QStringLiteral("17"));
        QVERIFY2(third > 0 && third != held, "the deleted job's number was given again");
        const QString stored = QStringLiteral("select concat_ws('|',jh_jobname,jh_cs_id,jh_jobamt,jh_profile,jh_version) "
                                              "from jobhist where jh_no=?");
        const QString theirs = Db::scalar(co, stored, {third}).toString();
        QVERIFY2(theirs.startsWith(QStringLiteral("after138|C0002|")), qPrintable(theirs));

        typeQuantity(w, QStringLiteral("6"));
        const qsizetype before = prompt.shown.size();
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(prompt.shown.size() > before, "saved over the other desk's job without a word");
        const QString refusal = prompt.shown[before].text;
        QVERIFY2(refusal.contains(QStringLiteral("ถูกลบไปแล้ว")), qPrintable(refusal));
        QCOMPARE(Db::scalar(co, stored, {third}).toString(), theirs);
    }

    void secondSaveIsRefusedNamingTheFirst_data()
    {
        QTest::addColumn<QString>("store");
        for (const auto &[store, desk] : desks(QString(), 0))
            QTest::newRow(qPrintable(store)) << store;
    }
    // Every kind the stores keep versions of, from the one list they use, has its two-desk case.
    void everyVersionedKindHasItsCase()
    {
        QStringList missing;
        const auto all = desks(QString(), 0);
        for (const VersionedRecord &r : VersionedRecords())
            if (std::none_of(all.begin(), all.end(), [&](const auto &d) { return d.first.section(QStringLiteral(" ("), 0, 0) == r.kind; }))
                missing << r.kind;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
    void secondSaveIsRefusedNamingTheFirst()
    {
        QFETCH(QString, store);
        const auto all = desks(db->company(), jobNo);
        const KindDesk &k = all.at(store);
        const auto [first, second] = valuesOf(store);
        test::ScriptedPrompt prompt;

        const DeskSave deskOne = k.open();
        const DeskSave deskTwo = k.open();
        // The first desk saves on a connection of its own, as another workstation does.
        other->run([&] { deskOne(first, QStringLiteral("somchai")); });
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(k.stored(), first);
        const QDate serverToday = Db::scalar(db->company(), QStringLiteral("select curdate()")).toDate();
        deskTwo(second, QStringLiteral("admin"));

        // Refused, naming who saved and when; the first desk's change is what MariaDB holds.
        QCOMPARE(prompt.shown.size(), 1);
        const QString text = prompt.lastText();
        QVERIFY2(text.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("บันทึกโดย somchai เมื่อ ")
                               + FormatDisplayDate(serverToday, Db::settings().buddhistCalendar())),
                 qPrintable(text));
        QCOMPARE(k.stored(), first);

        // Read again, the second desk's save is stored.
        const DeskSave again = k.open();
        again(second, QStringLiteral("admin"));
        QCOMPARE(k.stored(), second);
        QCOMPARE(prompt.shown.size(), 1);
    }

    // The clerk in the job window types a quantity over a job that another desk has saved since it
    // was opened: the save is refused naming that desk, the window reloads on Yes and shows the other
    // desk's quantity, and the quantity typed again is stored.
    void jobWindowQuantityOverAnotherDesksSave()
    {
        test::ScriptedPrompt prompt;
        test::LoginAsAdmin(db->company());
        App::instance().login.UserCode = QStringLiteral("admin");
        frmMain w;
        w.show();
        QVERIFY(w.openStoredJob(jobNo));

        // Another desk opens the same job, changes the first row's quantity and saves, on a
        // connection of its own.
        job::SaveOutcome otherSave = job::SaveOutcome::Failed;
        other->run([&] {
            JobDesk desk;
            job::OpenJob(desk.ws, db->company(), jobNo, 10, QStringLiteral("Quorvane"));
            test::TypeNumber(desk.ws, 1, job::PriceCol::Qty, QStringLiteral("4"));
            otherSave = job::SaveLater(desk.ws, jobContext(db->company(), QStringLiteral("somchai"))).outcome;
        });
        QVERIFY(otherSave == job::SaveOutcome::Saved);
        QCOMPARE(storedQuantity(db->company(), jobNo), QStringLiteral("4.00"));

        typeQuantity(w, QStringLiteral("6"));
        prompt.answers.enqueue(true);  // reload the job as stored now
        const qsizetype before = prompt.shown.size();
        test::RunCommand(w, QStringLiteral("mnuFileJob"));

        QVERIFY2(prompt.shown.size() >= before + 2, qPrintable(prompt.lastText()));
        const QString refusal = prompt.shown[before].text;
        QVERIFY2(refusal.contains(QStringLiteral("บันทึกโดย somchai")), qPrintable(refusal));
        QVERIFY2(refusal.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(refusal));
        QCOMPARE(prompt.shown[before + 1].kind, QStringLiteral("question"));
        QVERIFY(prompt.shown[before + 1].preset == Prompt::Answer::No);  // a reflex Enter keeps the work
        QCOMPARE(storedQuantity(db->company(), jobNo), QStringLiteral("4.00"));
        // Reloaded: the window shows the other desk's quantity.
        QCOMPARE(number(parseOptionalNumber(w.workspace().mfgPrice.text(1, job::PriceCol::Qty)).value_or(-1)),
                 QStringLiteral("4.00"));

        typeQuantity(w, QStringLiteral("6"));
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(storedQuantity(db->company(), jobNo), QStringLiteral("6.00"));
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select jh_savedby from jobhist where jh_no=?"), {jobNo}).toString(),
                 QStringLiteral("admin"));
    }

    // The job window's catalogue: a group or work type renamed in place after another desk saved
    // its name or its picture since the window read it is refused naming that desk, whose save
    // stands, and the label keeps the name the clerk typed (he keeps his screen). Read again on Yes,
    // the label shows the other desk's name and the rename typed again is stored. A desk that only
    // moved it in the catalogue's order (the order window) changed nothing the rename changes: the
    // rename is stored at once, and the order stays as that desk left it.
    void catalogueRenameOverAnotherDesksSave_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("theirs");  // what the other desk saved: "name", "picture" or "order"
        QTest::newRow("group over a name") << true << "name";
        QTest::newRow("group over a picture") << true << "picture";
        QTest::newRow("group over an order") << true << "order";
        QTest::newRow("work type over a name") << false << "name";
        QTest::newRow("work type over a picture") << false << "picture";
        QTest::newRow("work type over an order") << false << "order";
    }
    void catalogueRenameOverAnotherDesksSave()
    {
        QFETCH(bool, group);
        QFETCH(QString, theirs);
        const QString co = db->company();
        const QString key = group ? QStringLiteral("opn") : QStringLiteral("opno01");
        const QString stored = group ? QStringLiteral("select concat_ws('|',ig_desc,md5(ig_img),ig_savedby) from imggroup where ig_key=?")
                                     : QStringLiteral("select concat_ws('|',im_desc,md5(im_img),im_savedby) from images where im_key=?");
        const QString sortOf = group ? QStringLiteral("select ig_sort from imggroup where ig_key=?")
                                     : QStringLiteral("select im_sort from images where im_key=?");
        test::ScriptedPrompt prompt;
        test::LoginAsAdmin(co);
        App::instance().login.UserCode = QStringLiteral("admin");
        frmMain w;
        w.show();
        auto *list = child<QListWidget>(w, group ? QStringLiteral("lvGroup") : QStringLiteral("lvMain"));
        auto *lvGroup = child<QListWidget>(w, QStringLiteral("lvGroup"));
        // The entry clicked as the clerk clicks it: its group, then the work type.
        auto choose = [&] {
            QListWidgetItem *opn = nullptr;
            for (int i = 0; i < lvGroup->count(); ++i)
                if (lvGroup->item(i)->data(Qt::UserRole).toString() == QLatin1String("opn")) opn = lvGroup->item(i);
            if (!opn) qFatal("the group is not in the catalogue");
            QTest::mouseClick(lvGroup->viewport(), Qt::LeftButton, {}, lvGroup->visualItemRect(opn).center());
            QListWidgetItem *item = nullptr;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toString() == key) item = list->item(i);
            if (!item) qFatal("the entry is not in the catalogue");
            if (!group) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            list->setCurrentItem(item);
            return item;
        };
        auto rename = [&](const QString &label) {
            QListWidgetItem *item = choose();
            test::RunCommand(w, group ? QStringLiteral("mnuGroupRename") : QStringLiteral("mnuJobNameEdit"));
            QLineEdit *editor = nullptr;
            for (QLineEdit *e : list->findChildren<QLineEdit *>())
                if (e->isVisible()) editor = e;
            if (!editor) qFatal("no label editor");
            editor->setText(label);  // Thai text has no key of the test's keyboard
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();  // the list takes the confirmed label when its events run
            return item;
        };

        // Another desk saves the entry after the window read it: its version claimed as that desk
        // read it, its name or its picture written, in one transaction.
        other->run([&] {
            const QString table = group ? QStringLiteral("imggroup") : QStringLiteral("images");
            const QString no = Db::scalar(co, group ? QStringLiteral("select ig_no from imggroup where ig_key=?")
                                                    : QStringLiteral("select im_no from images where im_key=?"),
                                          {key})
                                   .toString();
            if (theirs == QLatin1String("order")) {
                // Moved to the end of its list in the order window, as that desk saves it.
                const QString kind = group ? QStringLiteral("L") : QStringLiteral("Ropn");
                designs::CatalogueOrderRead read;
                GridModel grid;
                designs::FillOrderGrid(grid, co, kind, &read);
                designs::SaveCatalogueOrder(co, kind, {{no.toLongLong(), 999}}, read, QStringLiteral("somchai"));
                return;
            }
            const QString column = (group ? QStringLiteral("ig_") : QStringLiteral("im_"))
                                   + (theirs == QLatin1String("name") ? QStringLiteral("desc") : QStringLiteral("img"));
            const QVariant value = theirs == QLatin1String("name") ? QVariant(QStringLiteral("ชื่อจากอีกโต๊ะ"))
                                                                   : QVariant(QByteArray("\xFF\xD8 picture from another desk"));
            RunTransaction(co, [&] {
                ClaimRecordVersion(co, table, no, ReadRecordVersion(co, table, no), QStringLiteral("somchai"));
                Db::execute(co, QStringLiteral("update %1 set %2=? where %3=?")
                                    .arg(table, column, VersionedRecordOf(table).keyColumn),
                            {value, no});
            });
        });
        const QString theirsStored = Db::scalar(co, stored, {key}).toString();
        QVERIFY2(theirsStored.endsWith(QStringLiteral("|somchai")), qPrintable(theirsStored));
        QCOMPARE(prompt.shown.size(), 0);

        if (theirs == QLatin1String("order")) {
            const QString sorted = Db::scalar(co, sortOf, {key}).toString();
            QCOMPARE(sorted, QStringLiteral("999"));
            rename(QStringLiteral("ชื่อใหม่ [1]"));
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            QCOMPARE(Db::scalar(co, stored, {key}).toString().section(QLatin1Char('|'), 0, 0), QStringLiteral("ชื่อใหม่"));
            QVERIFY(Db::scalar(co, stored, {key}).toString().endsWith(QStringLiteral("|admin")));
            QCOMPARE(Db::scalar(co, sortOf, {key}).toString(), sorted);
            return;
        }
        QListWidgetItem *item = rename(QStringLiteral("ชื่อใหม่"));
        QVERIFY2(prompt.told(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.told(QStringLiteral("บันทึกโดย somchai")), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(co, stored, {key}).toString(), theirsStored);
        QCOMPARE(item->text(), QStringLiteral("ชื่อใหม่"));  // asked to read again: No (the queue's end)

        // Read again on Yes (the name typed over anew): the entry as the other desk left it; then
        // the rename is stored.
        prompt.answers.enqueue(true);
        item = rename(QStringLiteral("ชื่อใหม่ของเรา"));
        QCOMPARE(Db::scalar(co, stored, {key}).toString(), theirsStored);
        QCOMPARE(job::StripCatalogueCount(item->text()), theirsStored.section(QLatin1Char('|'), 0, 0));
        const qsizetype shown = prompt.shown.size();
        rename(QStringLiteral("ชื่อใหม่ [1]"));
        QCOMPARE(prompt.shown.size(), shown);
        QCOMPARE(Db::scalar(co, stored, {key}).toString().section(QLatin1Char('|'), 0, 0), QStringLiteral("ชื่อใหม่"));
        QVERIFY(Db::scalar(co, stored, {key}).toString().endsWith(QStringLiteral("|admin")));
        // Its own rename is no other desk's: renamed again from the same window, it is stored.
        rename(QStringLiteral("ชื่อใหม่อีกครั้ง"));
        QCOMPARE(prompt.shown.size(), shown);
        QCOMPARE(Db::scalar(co, stored, {key}).toString().section(QLatin1Char('|'), 0, 0), QStringLiteral("ชื่อใหม่อีกครั้ง"));
    }

    // A record deleted at one desk and made again under its number at another (a job's freed number
    // drawn again, a customer's code typed again): a desk still holding the first is refused (140)
    // instead of writing over the second, for every store of a versioned kind. The first record is
    // saved once before it is held, the second once after it is made: versions counted from a new
    // record's first would coincide.
    void aRecordMadeAgainUnderItsNumberIsNotTheOneADeskHolds_data() { secondSaveIsRefusedNamingTheFirst_data(); }
    void aRecordMadeAgainUnderItsNumberIsNotTheOneADeskHolds()
    {
        QFETCH(QString, store);
        const QString co = db->company();
        const auto all = desks(co, jobNo);
        const KindDesk &k = all.at(store);
        const VersionedRecord &r = VersionedRecordOf(store.section(QStringLiteral(" ("), 0, 0));
        const auto [first, second] = valuesOf(store);
        test::ScriptedPrompt prompt;
        auto save = [&](const QString &value, const QString &login) { k.open()(value, login); };

        // The kinds of the account database are kept there.
        const QString at = r.inAccountDb ? db->account() : co;
        auto savedBy = [&](const QString &login) {
            return Db::scalar(at, QStringLiteral("select count(*) from %1 where %2=?")
                                      .arg(Db::checkedIdentifier(r.table), Db::checkedIdentifier(r.savedByColumn())),
                              {login})
                .toLongLong();
        };

        // The rows the store writes, found by the login of their last save.
        save(first, QStringLiteral("qvkeep"));
        save(second, QStringLiteral("qvkeep"));
        QVERIFY(madeAgain(at, r, QStringLiteral("qvkeep")) > 0);
        save(first, QStringLiteral("qvfirst"));
        const DeskSave holdingFirst = k.open();
        QVERIFY(madeAgain(at, r, QStringLiteral("qvfirst")) > 0);
        save(second, QStringLiteral("qvsecond"));
        const qint64 theirs = savedBy(QStringLiteral("qvsecond"));
        QVERIFY(theirs > 0);
        QCOMPARE(prompt.shown.size(), 0);

        holdingFirst(second, QStringLiteral("admin"));
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY2(prompt.lastText().contains(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("บันทึกโดย qvsecond")), qPrintable(prompt.lastText()));
        QCOMPARE(savedBy(QStringLiteral("qvsecond")), theirs);
        QCOMPARE(k.stored(), second);
    }
};

QTEST_MAIN(TestSeveralDesks)
#include "tst_severaldesks.moc"
