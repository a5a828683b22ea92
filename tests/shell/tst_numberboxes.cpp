// Every box and grid column a clerk types a number into, in every window the job window reaches,
// found by what it declares: a text box or an editable list that declares nothing, or a grid
// column of numbers attached with a keystroke filter instead of a kind, is named as left to
// declare. Each declared box and column takes the entries below, typed as a clerk types them, in a
// centimetre and in a millimetre login: each is either refused with message 100 naming the box
// and what it takes, with nothing reaching the window, or kept exactly as its kind reads it. The
// windows the walk does not open are held to their layout files' declarations. Boxes that reach
// money (the item dialog's count of sets, a counter bill line's count, a glass price and
// discount) are followed from the keys to what MariaDB holds and what the paper prints.
#include <QtTest>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDirIterator>
#include <QXmlStreamReader>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <utility>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/Database.h"
#include "base/forms/ShowModal.h"
#include "items/forms/frmJobDetail.h"
#include "job/JobSnapshot.h"
#include "job/JobWorkspace.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "printing/forms/frmPreview.h"
#include "catalogue/forms/frmGlass.h"
#include "sales/SaleBill.h"
#include "sales/forms/frmEditQty.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "shell/forms/frmMain.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/WindowWalk.h"

using namespace qv;

namespace {

// A decimal as a clerk types it plainly: digits, a point and the decimals it carries.
QString plain(ExactDecimal v)
{
    const bool negative = v.units < 0;
    Int128 u = negative ? -v.units : v.units;
    QString digits;
    do {
        digits.prepend(QChar(char16_t(u'0' + int(u % 10))));
        u /= 10;
    } while (u > 0);
    while (digits.size() <= v.scale) digits.prepend(QLatin1Char('0'));
    if (v.scale > 0) digits.insert(digits.size() - v.scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

// v at `scale` decimals, plus `steps` of its last decimal.
ExactDecimal stepped(ExactDecimal v, int scale, int steps)
{
    while (v.scale < scale) {
        v.units *= 10;
        ++v.scale;
    }
    Int128 step = 1;
    for (int i = scale; i < v.scale; ++i) step *= 10;
    v.units += step * steps;
    return v;
}

// The entries every number box takes: a fraction, a minus, past a percent, a comma that groups
// nothing, a comma of thousands, an exponent, nothing, a Thai digit, one past the box's range
// (and one short of it where the range starts above zero) and its largest value.
QStringList entries(const NumberSpec &spec)
{
    QStringList e = {QStringLiteral("2.5"), QStringLiteral("-3"), QStringLiteral("150"), QStringLiteral("1,5"),
                     QStringLiteral("4,999.50"), QStringLiteral("1e9"), QString(), QStringLiteral("๓")};
    e << plain(spec.max) << plain(stepped(spec.max, spec.decimals, 1));
    if (spec.min.units > 0) e << plain(stepped(spec.min, spec.decimals, -1));
    e.removeDuplicates();
    return e;
}

// Typed key by key, a Thai digit too (QTest::keyClicks types Latin-1 only).
void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

bool sameValue(const TypedValue &a, const TypedValue &b)
{
    return a.value == b.value && a.blank == b.blank && stepped(a.exact, 18, 0).units == stepped(b.exact, 18, 0).units;
}

// The boxes and columns left to declare, over every window and both units, for the closing list:
// each name with what the clerk reads beside it.
QMap<QString, QString> &undeclaredEverywhere()
{
    static QMap<QString, QString> all;
    return all;
}

// Every cell of the column below the header that holds anything holds a number, and one does.
bool holdsNumbers(const GridLook &m, int col)
{
    int numbers = 0;
    for (int r = m.fixedRows(); r < m.rows(); ++r) {
        const QString t = m.text(r, col).trimmed();
        if (t.isEmpty()) continue;
        if (!parseExactDecimal(t)) return false;
        ++numbers;
    }
    return numbers > 0;
}

// The windows the walk has looked into, by object name.
QSet<QString> &walkedWindows()
{
    static QSet<QString> all;
    return all;
}

// The text boxes and editable lists of a window's layout file that declare nothing.
QStringList undeclaredInLayout(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read ") + path};
    struct Widget {
        QString cls, name;
        bool declared = false, editable = false;
    };
    QList<Widget> open;
    QStringList out;
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("widget")) {
            open.append({x.attributes().value(QStringLiteral("class")).toString(), x.attributes().value(QStringLiteral("name")).toString()});
        } else if (x.isStartElement() && x.name() == QLatin1String("property") && !open.isEmpty()) {
            const auto name = x.attributes().value(QStringLiteral("name"));
            if (name == QLatin1String(kNumberKindProperty)) open.last().declared = true;
            if (name == QLatin1String("editable")) open.last().editable = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed() == QLatin1String("true");
        } else if (x.isEndElement() && x.name() == QLatin1String("widget") && !open.isEmpty()) {
            const Widget w = open.takeLast();
            const bool box = w.cls == QLatin1String("QLineEdit") || (w.cls == QLatin1String("QComboBox") && w.editable);
            if (box && !w.declared) out << w.name;
        }
    }
    return out;
}

class BoxTyper {
public:
    BoxTyper(test::ScriptedPrompt &prompt, QStringList &faults) : prompt_(prompt), faults_(faults) {}

    // Every box and grid column of the window, as it shows.
    void window(QWidget *d)
    {
        // Qt's own dialogs (a print preview's page box) are no window of the program.
        if (!QByteArray(d->metaObject()->className()).startsWith("qv::")) return;
        // A window a typed entry opens is looked into before this one goes on.
        const QString outer = std::exchange(win_, d->objectName());
        auto back = qScopeGuard([&] { win_ = outer; });
        walkedWindows() << win_;
        QSet<QWidget *> cellEditors;
        const auto grids = d->findChildren<GridView *>();
        for (GridView *g : grids)
            for (int c : g->editorColumns()) cellEditors << g->columnEditor(c);
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            QWidget *p = e->parentWidget();
            // A list's or a date box's own text box is the list's or the date box's.
            if (cellEditors.contains(e) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)) continue;
            box(e, e);
        }
        for (QComboBox *c : d->findChildren<QComboBox *>())
            if (c->isEditable() && c->lineEdit() && !cellEditors.contains(c)) box(c, c->lineEdit());
        for (GridView *g : grids)
            if (g->grid())
                for (int c : g->editorColumns()) column(g, c);
    }

private:
    QString nameOf(QWidget *w) const
    {
        return win_ + QLatin1Char('/') + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    void undeclared(const QString &name, const QString &note = QString())
    {
        if (!undeclaredEverywhere().contains(name)) undeclaredEverywhere().insert(name, note);
        faults_ << QStringLiteral("undeclared: ") + name + note;
    }
    void fault(const QString &name, const QString &what) { faults_ << name + QStringLiteral(": ") + what; }
    QString lastShown(int from) const
    {
        QStringList texts;
        for (int i = from; i < prompt_.shown.size(); ++i) texts << prompt_.shown.at(i).text;
        return texts.join(QStringLiteral(" | "));
    }
    // The refusal the clerk saw since `from`: message 100 naming the box and what it takes.
    bool namedRefusal(int from, const QString &caption, const NumberSpec &spec) const
    {
        const QString expected = NamedErrorText(err::InvalidValue, caption + QStringLiteral(": ") + KindExpects(spec)).message;
        for (int i = from; i < prompt_.shown.size(); ++i)
            if (prompt_.shown.at(i).text.contains(expected)) return true;
        return false;
    }

    // A box of the window (a text box, or an editable list through its text box).
    void box(QWidget *w, QLineEdit *edit)
    {
        const QString name = nameOf(w);
        const QString declaration = DeclaredKind(w);
        if (declaration.isEmpty()) return undeclared(name);
        const auto spec = ParseNumberDeclaration(declaration, App::instance().login.LengthMultiplier);
        if (!spec) return fault(name, QStringLiteral("declares \"%1\", which names no kind").arg(declaration));
        if (spec->kind == NumberKind::Text) return;
        const QString caption = BoxCaption(w);
        if (caption.isEmpty()) fault(name, QStringLiteral("has no caption (accessibleName or a label's buddy): its refusal names no box"));
        auto *combo = qobject_cast<QComboBox *>(w);
        const QString saved = edit->text();
        // A box a clerk can type into is typed into; one the window holds shut at this step (read-
        // only, disabled, on a page not shown) is given the text as the window would give it.
        const bool typeable = edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && !combo;
        for (const QString &entry : entries(*spec)) {
            if (typeable) {
                edit->selectAll();
                if (entry.isEmpty())
                    QTest::keyClick(edit, Qt::Key_Backspace);  // Delete is a window's key (a bill line)
                else
                    typeText(edit, entry);
            } else if (combo) {
                combo->setEditText(entry);  // a list's own completion would add to what is typed
            } else {
                edit->setText(entry);
            }
            if (edit->text() != entry) {
                fault(name, QStringLiteral("typed \"%1\", the box holds \"%2\" (keys dropped or changed before the reader)").arg(entry, edit->text()));
                continue;
            }
            const auto expected = ReadTyped(*spec, entry);
            const int from = prompt_.shown.size();
            TypedValue read;
            const bool taken = RunOrShowError([&] { read = ReadBox(w); });
            if (expected && !taken)
                fault(name, QStringLiteral("refused \"%1\", which %2 takes: %3").arg(entry, declaration, lastShown(from)));
            else if (expected && !sameValue(read, *expected))
                fault(name, QStringLiteral("read \"%1\" as %2, its kind reads %3").arg(entry).arg(read.value).arg(expected->value));
            else if (!expected && taken)
                fault(name, QStringLiteral("took \"%1\" (read as %2), which %3 refuses").arg(entry).arg(read.value).arg(declaration));
            else if (!expected && !caption.isEmpty() && !namedRefusal(from, caption, *spec))
                fault(name, QStringLiteral("refused \"%1\" without naming the box and what it takes: %2").arg(entry, lastShown(from)));
        }
        if (combo)
            combo->setEditText(saved);
        else
            edit->setText(saved);
    }

    // A column of a grid: typed into its editor over a cell the window lets the clerk edit, and
    // finished with Enter.
    void column(GridView *g, int col)
    {
        const QString name = win_ + QLatin1Char('/') + g->objectName() + QLatin1Char(':') + QString::number(col);
        GridLook *m = g->grid();
        const QString caption = m->rows() > 0 ? BoxName(m->text(0, col).simplified()) : QString();
        if (g->undeclaredNumberColumn(col)) return undeclared(name, QStringLiteral(" (") + caption + QLatin1Char(')'));
        const QString declaration = g->columnKind(col);
        if (declaration.isEmpty()) {
            // A text box laid over a column whose cells all hold numbers takes numbers: it says
            // what it takes (setNumberColumn with its kind, or "text" for codes of digits).
            if (qobject_cast<QLineEdit *>(g->columnEditor(col)) && holdsNumbers(*m, col))
                undeclared(name, QStringLiteral(" (") + caption + QStringLiteral(", holds numbers)"));
            return;
        }
        auto spec = ParseNumberDeclaration(declaration, App::instance().login.LengthMultiplier);
        if (!spec) return fault(name, QStringLiteral("declares \"%1\", which names no kind").arg(declaration));
        if (spec->kind == NumberKind::Text) return;
        if (caption.isEmpty()) fault(name, QStringLiteral("has no caption: its refusal names no column"));
        const int last = m->rows() - (g->totalsRow() ? 1 : 0);
        int row = -1;
        for (int r = m->fixedRows(); r < last && row < 0; ++r)
            if (!g->isRowHidden(r) && (m->flags(m->index(r, col)) & Qt::ItemIsEditable)) row = r;
        if (row < 0 || !g->isVisible()) return;  // no cell a clerk can edit at this step
        if (const auto own = g->cellSpec(row, col)) spec = own;  // the row's own range (an item's)
        wholeValueTaken(g, row, col, name);
        QStringList reported;
        const auto edited = QObject::connect(g, &GridView::cellEdited, g, [&](int r, int c, const QString &, const QString &after) {
            if (r == row && c == col) reported << after;
        });
        for (const QString &entry : entries(*spec)) {
            const QString before = m->text(row, col);
            g->setCurrentCell(row, col);
            if (!g->activeEditor()) g->beginEdit();
            auto *edit = qobject_cast<QLineEdit *>(g->activeEditor());
            if (!edit) {
                fault(name, QStringLiteral("its editor does not open on row %1").arg(row));
                break;
            }
            edit->selectAll();
            if (entry.isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);  // Delete is a window's key (a bill line)
            else
                typeText(edit, entry);
            const QString held = edit->text();
            reported.clear();
            const int from = prompt_.shown.size();
            QTest::keyClick(edit, Qt::Key_Return);
            const auto expected = ReadTyped(*spec, entry);
            const bool stillOpen = g->activeEditor() == edit && g->row() == row && g->col() == col;
            if (held != entry) {
                fault(name, QStringLiteral("typed \"%1\", the editor holds \"%2\" (keys dropped or changed before the reader)").arg(entry, held));
            } else if (!expected) {
                if (!reported.isEmpty())
                    fault(name, QStringLiteral("\"%1\", which %2 refuses, reached the window as \"%3\"").arg(entry, declaration, reported.join(QLatin1Char(','))));
                else if (!caption.isEmpty() && !namedRefusal(from, caption, *spec))
                    fault(name, QStringLiteral("refused \"%1\" without naming the column and what it takes: %2").arg(entry, lastShown(from)));
            } else if (!reported.isEmpty() || entry != before) {
                // Kept: the cell reads back as the kind read what was typed. A window of its own may
                // still refuse a value (a limit of its record), saying so and leaving the cell as it was.
                const QString cell = m->text(row, col);
                const auto back = ReadTyped(*spec, cell);
                const bool refusedByWindow = (stillOpen || cell == before) && prompt_.shown.size() > from;
                if (!refusedByWindow && (!back || !sameValue(*back, *expected)))
                    fault(name, QStringLiteral("typed \"%1\", the cell holds \"%2\"").arg(entry, cell));
            }
            // The cell as it was for the next entry.
            if (stillOpen)
                QTest::keyClick(edit, Qt::Key_Escape);
            else if (g->activeEditor())
                g->cancelEditor();
            if (stillOpen || m->text(row, col) != before) {
                // A grid of texts takes the text back; the item grid, the record's own operation.
                if (auto *texts = qobject_cast<GridModel *>(m)) texts->setText(row, col, before);
                else m->setData(m->index(row, col), before);
            }
        }
        QObject::disconnect(edited);
    }

    // A double-click on the cell (its first click opens the editor over the cell, the second lands
    // in the editor) and F2, on the grid or with the cursor inside the value, each take the whole
    // value: the digit typed next replaces it. Esc leaves the cell as it was.
    void wholeValueTaken(GridView *g, int row, int col, const QString &name)
    {
        GridLook *m = g->grid();
        const QPoint at = g->visualRect(g->model()->index(row - m->fixedRows(), col)).center();
        for (const QString &how : {QStringLiteral("double-click"), QStringLiteral("F2 on the grid"), QStringLiteral("F2 in the value")}) {
            if (g->activeEditor()) g->cancelEditor();
            g->setCurrentCell(row, col);
            if (g->activeEditor()) g->cancelEditor();
            g->setFocus();
            if (how == QLatin1String("double-click")) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
            else QTest::keyClick(g, Qt::Key_F2);
            auto *edit = qobject_cast<QLineEdit *>(g->activeEditor());
            if (!edit) return fault(name, how + QStringLiteral(" opens no editor on row %1").arg(row));
            if (how == QLatin1String("F2 on the grid")) {
                // The editor opens with the cell's value selected, as typed over.
                if (!edit->text().isEmpty() && edit->selectedText() != edit->text())
                    fault(name, QStringLiteral("F2 on the grid opens \"%1\" with \"%2\" selected").arg(edit->text(), edit->selectedText()));
                QTest::keyClick(edit, Qt::Key_Escape);
                continue;
            }
            // A value with a point in it, where a click can put the cursor between its parts.
            if (edit->text().isEmpty() || !edit->text().contains(QLatin1Char('.'))) edit->setText(QStringLiteral("10.25"));
            if (how == QLatin1String("double-click")) {
                QWidget *under = g->viewport()->childAt(at);
                if (under != edit) return fault(name, QStringLiteral("the editor is not over its cell"));
                QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->mapFrom(g->viewport(), at));
            } else if (how == QLatin1String("F2 in the value")) {
                edit->setCursorPosition(1);
                QTest::keyClick(edit, Qt::Key_F2);
            }
            const QString held = edit->text();
            QTest::keyClick(edit, Qt::Key_7);
            if (edit->text() != QLatin1String("7"))
                fault(name, QStringLiteral("%1 on \"%2\" and 7 typed: the editor holds \"%3\"").arg(how, held, edit->text()));
            if (g->activeEditor() == edit) QTest::keyClick(edit, Qt::Key_Escape);
        }
    }

    test::ScriptedPrompt &prompt_;
    QStringList &faults_;
    QString win_;
};

}  // namespace

class TestNumberBoxes : public test::JobWindowTest {
    Q_OBJECT

    // One line each (a failure's own text is cut short), then the failure.
    static void report(QStringList faults)
    {
        faults.removeDuplicates();
        for (const QString &f : faults) qInfo("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 boxes or columns fail, listed above").arg(faults.size())));
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::Checkout); }
    void cleanupTestCase()
    {
        endJobWindowTests();
        QStringList all;
        for (auto it = undeclaredEverywhere().cbegin(); it != undeclaredEverywhere().cend(); ++it) all << it.key() + it.value();
        if (!all.isEmpty()) qInfo("left to declare (%lld):\n%s", qlonglong(all.size()), qPrintable(all.join(QLatin1Char('\n'))));
    }

    void jobWindowBoxes_data()
    {
        QTest::addColumn<int>("lengthMultiplier");
        QTest::newRow("cm") << 1;
        QTest::newRow("mm") << 10;
    }
    // The job window itself, with its demo job priced.
    void jobWindowBoxes()
    {
        QFETCH(int, lengthMultiplier);
        test::LoginClerk(db->company(), lengthMultiplier);
        test::ScriptedPrompt prompt;
        frmMain w;
        test::OpenDemoJob(w);
        if (w.objectName().isEmpty()) w.setObjectName(QStringLiteral("frmMain"));
        QStringList faults;
        BoxTyper(prompt, faults).window(&w);
        report(faults);
    }

    // The item dialog's count of sets, typed as a clerk types it: refused in the box with its
    // message and no item added, or the very count the grid shows, the price run multiplies, the
    // job stores and the quotation prints.
    void itemQuantityOnScreenInStoreOnPaper_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sets");  // 0: refused
        QTest::newRow("three sets") << "3" << 3;
        QTest::newRow("a fraction of a set") << "2.5" << 0;
        QTest::newRow("no set") << "0" << 0;
        QTest::newRow("a minus") << "-3" << 0;
        QTest::newRow("a comma that groups nothing") << "1,5" << 0;
        QTest::newRow("past what a count holds") << "32768" << 0;
    }
    void itemQuantityOnScreenInStoreOnPaper()
    {
        QFETCH(QString, typed);
        QFETCH(int, sets);
        test::ProgramFolder folder;
        App::instance().programDir = folder.path();
        auto restore = qScopeGuard([] { App::instance().programDir = test::TestDb::sourcePath(QString()); });
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::LoginClerk(db->company());
        test::ScriptedPrompt prompt;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        QString quantityBox;
        int shownBefore = 0;
        QStringList pdfs;
        const auto previous = SetModalRunner([&](QDialog *d) {
            const QString name = d->objectName();
            if (name == QLatin1String("frmJobDetail")) {
                d->show();
                auto type = [&](int box, const QString &text) {
                    auto *b = d->findChild<QLineEdit *>(QStringLiteral("txtInput_%1").arg(box));
                    b->setFocus();
                    b->selectAll();
                    typeText(b, text);
                };
                type(0, QStringLiteral("160"));
                type(1, QStringLiteral("110"));
                type(2, typed);
                quantityBox = BoxCaption(d->findChild<QLineEdit *>(QStringLiteral("txtInput_2")));
                shownBefore = int(prompt.shown.size());
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
                return d->result();
            }
            if (auto *customers = qobject_cast<frmCustomer *>(d)) {
                customers->chooseRow(1);
                customers->mnuPopSave_Click();
            } else if (auto *file = qobject_cast<frmFileName *>(d)) {
                file->findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(QStringLiteral("บ้านคุณวิภา"));
                file->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
            } else if (name == QLatin1String("frmSelectReport")) {
                d->show();
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (auto *preview = qobject_cast<printing::frmPreview *>(d)) {
                const QString pdf = folder.file(QStringLiteral("quotation%1.pdf").arg(pdfs.size()));
                prompt.fileAnswers.enqueue(pdf);
                if (preview->exportPdf()) pdfs << pdf;
                return int(QDialog::Rejected);
            }
            return d->result();
        });
        auto back = qScopeGuard([&] { SetModalRunner(previous); });
        items::frmJobDetail::openNew(w.workspace(), QStringLiteral("sl2s01"), QStringLiteral("หน้าต่างบานเลื่อน"), &w);
        auto &g = w.workspace().mfgPrice;
        if (sets == 0) {
            // Refused at the box, by name, and nothing reaches the job.
            QVERIFY2(prompt.shown.size() > shownBefore, "the count was taken without a word");
            const QString said = prompt.shown.last().text;
            QVERIFY2(said.contains(errorText(err::InvalidValue).message), qPrintable(said));
            QVERIFY2(!quantityBox.isEmpty() && said.contains(quantityBox), qPrintable(said));
            QVERIFY2(g.text(1, engine::PriceCol::Qty).isEmpty(), qPrintable(g.text(1, engine::PriceCol::Qty)));
            return;
        }
        QCOMPARE(g.text(1, engine::PriceCol::Qty), typed);
        w.priceRun();
        QVERIFY2(w.workspace().allItemsPriced(), qPrintable(prompt.lastText()));
        const QString amount = g.text(1, engine::PriceCol::Amount);
        const double perSet = parseNumber(g.text(1, engine::PriceCol::Price)).value_or(-1) -
                              parseNumber(g.text(1, engine::PriceCol::Discount)).value_or(0);
        QCOMPARE(parseNumber(amount).value_or(-1), sets * perSet);
        // The store: the job's record holds the count and the amount the screen shows.
        w.saveJob(false);
        QVERIFY2(!App::instance().job.JobDocNo.isEmpty(), qPrintable(prompt.lastText()));
        const auto records = job::DecodeSnapshot(Db::scalar(db->company(), QStringLiteral("select jh_profile from jobhist")).toString());
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].qty, qint64(sets));
        QCOMPARE(records[0].amount, parseNumber(amount).value_or(-1));
        // The paper: the quotation's line of the item prints the count and the amount.
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdPricePrint")), Qt::LeftButton);
        QCOMPARE(pdfs.size(), 1);
        const QString paper = test::pdfPages(pdfs[0]).join(QLatin1Char('\n'));
        QString line;
        for (const QString &l : paper.split(QLatin1Char('\n')))
            if (line.isEmpty() && l.contains(amount)) line = l.simplified();
        QVERIFY2(!line.isEmpty(), qPrintable(paper));
        const QStringList words = line.split(QLatin1Char(' '));
        QVERIFY2(words.contains(typed), qPrintable(line));
        QVERIFY2(words.contains(g.text(1, engine::PriceCol::Price)), qPrintable(line + QStringLiteral(" / ") + g.text(1, engine::PriceCol::Price)));
    }

    // A counter bill line's count, typed in the search window after the row ("1+3") or in the
    // quantity editor after the line ("1+3"): refused with message 100 and the bill as it was, or
    // the very count the bill shows and charges, MariaDB holds, the stock loses and the note prints.
    void counterCountOnScreenInStoreOnPaper_data()
    {
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");  // 0: refused
        QTest::newRow("search, three bars") << false << "3" << 3;
        QTest::newRow("search, a fraction") << false << "2.5" << 0;
        QTest::newRow("search, half a bar") << false << "0.5" << 0;
        QTest::newRow("editor, four bars") << true << "4" << 4;
        QTest::newRow("editor, a fraction") << true << "2.5" << 0;
        QTest::newRow("editor, a minus") << true << "-3" << 0;
    }
    void counterCountOnScreenInStoreOnPaper()
    {
        QFETCH(bool, inEditor);
        QFETCH(QString, typed);
        QFETCH(int, count);
        test::ProgramFolder folder;
        App::instance().programDir = folder.path();
        auto restore = qScopeGuard([] { App::instance().programDir = test::TestDb::sourcePath(QString()); });
        db->runSql(db->company(), QStringLiteral("DELETE FROM jobsale; DELETE FROM jobpos; DELETE FROM jobsaletax;"));
        test::LoginClerk(db->company());
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder.path());
        frmSale w;
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
        const int before = Db::scalar(db->company(), bars).toInt();
        auto *supply = w.findChild<QLineEdit *>(QStringLiteral("txtSupply"));
        // The bar of the demo stock's first row, through the search window.
        auto *code = w.findChild<QLineEdit *>(QStringLiteral("txtCode"));
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("1"));
        supply->setFocus();
        supply->setText(QStringLiteral("0105+วงกบ"));  // Qt Test types no Thai
        auto previous = SetModalRunner([&](QDialog *d) {
            auto *search = qobject_cast<frmSale2 *>(d);
            if (!search) return int(QDialog::Rejected);
            auto *select = search->findChild<QLineEdit *>(QStringLiteral("txtSelect"));
            typeText(select, QStringLiteral("1+") + (inEditor ? QStringLiteral("1") : typed));
            QTest::keyClick(select, Qt::Key_Return);
            return search->result();
        });
        const int shown = int(prompt.shown.size());
        QTest::keyClick(supply, Qt::Key_Return);
        SetModalRunner(previous);
        sales::SaleBill &bill = w.bill();
        if (inEditor) {
            QCOMPARE(sales::BillLineCount(bill), 1);
            previous = SetModalRunner([&](QDialog *d) {
                auto *edit = qobject_cast<frmEditQty *>(d);
                if (!edit) return int(QDialog::Rejected);
                auto *box = edit->findChild<QLineEdit *>(QStringLiteral("txtEditQty"));
                typeText(box, QStringLiteral("1+") + typed);
                QTest::keyClick(box, Qt::Key_Return);
                return edit->result();
            });
            QTest::keyClick(supply, Qt::Key_Insert);
            SetModalRunner(previous);
        }
        QStringList said;
        for (int i = shown; i < prompt.shown.size(); ++i) said << prompt.shown.at(i).text;
        if (count == 0) {
            // Refused by message 100, and the bill as it was: no line, or the line's one bar.
            QVERIFY2(said.join(QLatin1Char('\n')).contains(errorText(err::InvalidValue).message), qPrintable(said.join(QLatin1Char('\n'))));
            if (inEditor)
                QCOMPARE(bill.text(1, sales::colQty), QStringLiteral("1"));
            else
                QVERIFY2(!sales::BillHasLines(bill), qPrintable(bill.text(1, sales::colQty)));
            return;
        }
        QVERIFY2(said.isEmpty(), qPrintable(said.join(QLatin1Char('\n'))));
        // The screen: the count, and the amount it charges.
        QCOMPARE(sales::BillLineCount(bill), 1);
        QCOMPARE(parseNumber(bill.text(1, sales::colQty)).value_or(-1), double(count));
        const QString amount = bill.text(1, sales::colAmount);
        const double price = parseNumber(bill.text(1, sales::colPrice)).value_or(-1);
        QCOMPARE(parseNumber(amount).value_or(-1), count * price);
        // The store.
        QTest::keyClick(supply, Qt::Key_F12);
        QVERIFY2(w.billSaved(), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select jp_qty from jobpos")).toDouble(), double(count));
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select jp_amount from jobpos")).toDouble(), parseNumber(amount).value_or(-1));
        QCOMPARE(Db::scalar(db->company(), bars).toInt(), before - count);
        // The paper: the bill's line prints the count beside its amount.
        QCOMPARE(viewer.pdfs.size(), 1);
        const QString paper = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
        QString line;
        for (const QString &l : paper.split(QLatin1Char('\n')))
            if (line.isEmpty() && l.contains(amount)) line = l.simplified();
        QVERIFY2(!line.isEmpty(), qPrintable(paper));
        QVERIFY2(line.split(QLatin1Char(' ')).contains(QString::number(count)), qPrintable(line));
    }

    // A glass item's sale price and discount percent, typed into the catalogue's glass grid: refused
    // with message 100 and the stored figure as it was, or the very figure the grid shows and
    // MariaDB holds after the save ("either": kept exactly or refused, whichever the column's kind
    // says; a figure the store would round is not kept).
    void glassPriceAndDiscountOnScreenInStore_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expect");  // kept, refused, either
        QTest::newRow("price with a fraction") << 5 << "2.5" << "kept";
        QTest::newRow("price in thousands") << 5 << "4,999.50" << "kept";
        QTest::newRow("price with a comma that groups nothing") << 5 << "1,5" << "refused";
        QTest::newRow("price below zero") << 5 << "-3" << "refused";
        QTest::newRow("price of four decimals") << 5 << "12.3456" << "either";
        QTest::newRow("discount 12.5 %") << 8 << "12.5" << "kept";
        QTest::newRow("discount 100 %") << 8 << "100" << "kept";
        QTest::newRow("discount 150 %") << 8 << "150" << "refused";
        QTest::newRow("discount below zero") << 8 << "-3" << "refused";
    }
    void glassPriceAndDiscountOnScreenInStore()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, expect);
        test::LoginClerk(db->company());
        const QString column = col == 5 ? QStringLiteral("gp_price") : QStringLiteral("gp_discount");
        const QString stored = QStringLiteral("select %1 from glsprice where gp_id='01' and gp_msktype='01'").arg(column);
        const double before = Db::scalar(db->company(), stored).toDouble();
        test::ScriptedPrompt prompt;
        catalogue::frmGlass w;
        QVERIFY(w.load());
        w.show();
        GridView *items = w.grid(0);
        items->setCurrentCell(1, col);
        if (!items->activeEditor()) items->beginEdit();
        auto *editor = qobject_cast<QLineEdit *>(items->activeEditor());
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, typed);
        const int shown = int(prompt.shown.size());
        QTest::keyClick(editor, Qt::Key_Return);
        QStringList said;
        for (int i = shown; i < prompt.shown.size(); ++i) said << prompt.shown.at(i).text;
        const bool refused = said.join(QLatin1Char('\n')).contains(errorText(err::InvalidValue).message);
        if (expect == QLatin1String("kept")) QVERIFY2(!refused, qPrintable(said.join(QLatin1Char('\n'))));
        if (expect == QLatin1String("refused")) QVERIFY2(refused, qPrintable(typed + QStringLiteral(" taken as ") + w.mfgGlass[0].text(1, col)));
        if (items->activeEditor()) QTest::keyClick(items->activeEditor(), Qt::Key_Escape);
        const auto exact = parseExactDecimal(typed);
        const double value = refused || !exact ? before : parseNumber(typed).value_or(-1);
        // The screen: the cell reads as what was kept.
        QCOMPARE(parseNumber(w.mfgGlass[0].text(1, col)).value_or(-1), value);
        // The store, after the save.
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(Db::scalar(db->company(), stored).toDouble(), value);
        Db::execute(db->company(), QStringLiteral("update glsprice set %1=? where gp_id='01' and gp_msktype='01'").arg(column), {before});
    }

    void everyNumberBox_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("lengthMultiplier");
        for (const QString &command : test::WalkedCommands()) {
            QTest::newRow(qPrintable(command + QStringLiteral(" cm"))) << command << 1;
            QTest::newRow(qPrintable(command + QStringLiteral(" mm"))) << command << 10;
        }
    }
    // The window the command opens and every window its buttons open, each as it shows.
    void everyNumberBox()
    {
        QFETCH(QString, command);
        QFETCH(int, lengthMultiplier);
        test::LoginClerk(db->company(), lengthMultiplier);
        test::ConfigureForCommand(db->company(), command);
        test::ScriptedPrompt prompt;
        frmMain w;
        test::OpenDemoJob(w);
        QStringList faults;
        BoxTyper typer(prompt, faults);
        test::WindowWalk walk;
        walk.opened = [&](QWidget *d) { typer.window(d); };
        const QStringList opened = walk.run(w, command);
        if (opened.isEmpty()) QSKIP(qPrintable(QStringLiteral("no window opened: ") + prompt.lastText()));
        report(faults);
    }

    // The windows the walk does not reach (the login, windows a key, a list or a grid's menu opens):
    // every text box and editable list of their layout files says what it takes. Runs after the walk.
    void unwalkedLayoutsDeclare()
    {
        QStringList faults;
        QDirIterator it(test::TestDb::sourcePath(QStringLiteral("src")), {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString window = QFileInfo(path).baseName();
            if (walkedWindows().contains(window)) continue;
            for (const QString &box : undeclaredInLayout(path)) {
                const QString name = window + QLatin1Char('/') + box;
                undeclaredEverywhere().insert(name, QStringLiteral(" (in its .ui; the walk does not open it)"));
                faults << QStringLiteral("undeclared: ") + name;
            }
        }
        faults.sort();
        report(faults);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    test::TestDb::requireServer();
    TestNumberBoxes t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_numberboxes.moc"
