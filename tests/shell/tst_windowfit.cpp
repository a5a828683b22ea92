// Every window the job window's command table opens, and every window those open from their
// buttons, on the workshop's 1366 x 768 screen (the offscreen platform set to that size, the
// program's font): each one fits the screen with the window manager's frame around it (a title
// bar and borders, which the offscreen platform does not draw), every button and box lies whole
// inside the window and inside each frame that holds it, and every grid shows its columns -- the
// whole caption and the widest cell it holds -- without a horizontal scroll bar at its opening size.
#include <QtTest>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <cmath>
#include <memory>
#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/WindowWalk.h"
#include "shell/forms/frmMain.h"

using namespace qv;

namespace {

// QV_FIT_SHOTS=folder: run on the display the environment names (a virtual display with a window
// manager) instead of the offscreen screen, so the frame is the window manager's own, and keep a
// picture of the whole screen with each window checked (row-window.png).
QString shotFolder() { return qEnvironmentVariable("QV_FIT_SHOTS"); }
void shoot(QWidget *window, const QString &row)
{
    if (shotFolder().isEmpty()) return;
    window->show();
    window->raise();
    QTest::qWait(700);  // the window manager maps and frames the window
    const QString file = QDir(shotFolder()).filePath(row + QLatin1Char('-') + window->objectName() + QStringLiteral(".png"));
    if (!window->screen()->grabWindow(0).save(file)) qWarning("no picture saved in %s", qPrintable(file));
}

constexpr int kTitleBar = 30;
constexpr int kBorder = 4;

// An address filling a TEXT column (65,535 bytes of UTF-8) on five lines.
QString fullColumnAddress()
{
    constexpr int kColumnBytes = 65535, kLines = 5;
    const int lineBytes = (kColumnBytes - (kLines - 1)) / kLines;
    const QString words = QStringLiteral("99/12 หมู่ 4 ถนนพหลโยธิน ตำบลคลองหนึ่ง อำเภอคลองหลวง จังหวัดปทุมธานี 12120 ");
    QStringList lines;
    for (int l = 0; l < kLines; ++l) {
        QString line;
        for (int bytes = 0, i = 0;; ++i) {
            const QChar c = words.at(i % words.size());
            const int size = c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
            if (bytes + size > lineBytes) break;
            bytes += size;
            line += c;
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// The widest cell of a grid's column that shows on one line, with the cell's margins: the text's
// width rounded up (the view cuts a text short that needs a fraction of a pixel more than it has).
int widestCell(const QTableView *grid, int col, QString *text)
{
    const QAbstractItemModel *m = grid->model();
    const QFontMetricsF fm(grid->font());
    QFont boldFont = grid->font();
    boldFont.setBold(true);
    const QFontMetricsF bold(boldFont);
    const auto *view = qobject_cast<const GridView *>(grid);
    // The style's text margin on both sides, and the grid line.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    int widest = 0;
    for (int r = 0; r < std::min(m->rowCount(), 500); ++r) {
        if (grid->isRowHidden(r)) continue;
        const QString t = m->index(r, col).data(Qt::DisplayRole).toString();
        if (t.isEmpty() || t.contains(QLatin1Char('\n'))) continue;
        // A grid's totals row is bold.
        const bool totals = view && view->totalsRow() && r == m->rowCount() - 1;
        const int w = int(std::ceil((totals ? bold : fm).horizontalAdvance(t))) + margin;
        if (w > widest) {
            widest = w;
            *text = t;
        }
    }
    return widest;
}

// Why a grid shows less than its columns, or empty: the columns need more than the grid's width
// (once its rows need the vertical scroll bar), or a column is narrower than its widest cell.
QString gridMisfit(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) columns += header->sectionSize(c);
    const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    const int room = grid->width() - 2 * grid->frameWidth() -
                     (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0) -
                     (grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : bar);
    // A design's production rows carry some forty columns of cutting formulas: that grid scrolls.
    const bool scrolls = grid->objectName() == QLatin1String("mfgProduce") && grid->window()->objectName() == QLatin1String("frmJobProfile");
    if (columns > room && !scrolls && grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return QStringLiteral("%1 columns %2 px wide in %3 px").arg(grid->objectName()).arg(columns).arg(room);
    // A list a clerk browses shows a screenful of rows, not a few.
    static const QHash<QString, int> leastRows = {{QStringLiteral("frmAddPart.mfgAddPart"), 10}};
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    const int shown = grid->viewport()->height() / std::max(1, rowHeight);
    const int least = leastRows.value(grid->window()->objectName() + QLatin1Char('.') + grid->objectName());
    if (shown < least) return QStringLiteral("%1 shows %2 rows (at least %3)").arg(grid->objectName()).arg(shown).arg(least);
    const auto *view = qobject_cast<const GridView *>(grid);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        // A date or a choice typed into the column shows whole in the editor laid over its cell.
        if (const int editor = view ? view->editorNeed(c) : 0; editor > header->sectionSize(c))
            return QStringLiteral("%1 column %2's editor cut (%3 px wide, needs %4)")
                .arg(grid->objectName(), grid->model()->headerData(c, Qt::Horizontal).toString())
                .arg(header->sectionSize(c))
                .arg(editor);
        QString text;
        const int need = widestCell(grid, c, &text);
        if (need > header->sectionSize(c))
            return QStringLiteral("%1 cell \"%2\" cut (%3 px wide, needs %4)")
                .arg(grid->objectName(), text)
                .arg(header->sectionSize(c))
                .arg(need);
    }
    return QString();
}

// Why a window does not fit, or empty.
QString misfits(QWidget *window)
{
    QStringList out;
    const QRect room = window->screen()->availableGeometry();
    // The window manager's frame: the one it draws, or where the platform draws none, the smallest
    // a workshop's desktop draws (a title bar of 30 px, borders of 4 px).
    const QRect g = window->geometry(), f = window->frameGeometry();
    const QSize drawn = f.size() - g.size();
    const QSize frame = window->size() + (drawn.isNull() ? QSize(2 * kBorder, kTitleBar + kBorder) : drawn);
    if (frame.width() > room.width() || frame.height() > room.height())
        out << QStringLiteral("window %1x%2 with its frame (at least %5x%6) beyond the screen %3x%4")
                   .arg(frame.width()).arg(frame.height()).arg(room.width()).arg(room.height())
                   .arg(window->minimumSizeHint().width()).arg(window->minimumSizeHint().height());
    // The title bar shows the caption whole beside the window's icon and the minimise, maximise
    // and close boxes (a title bar's height each, and one more of room).
    if (window->windowTitle().isEmpty())
        out << QStringLiteral("no caption: the title bar shows the program's file name");
    else {
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        const int need = title.horizontalAdvance(window->windowTitle()) + 5 * title.height();
        if (window->width() < need && need <= room.width())
            out << QStringLiteral("caption \"%1\" cut (%2 px wide, needs %3)").arg(window->windowTitle()).arg(window->width()).arg(need);
    }
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *c : controls) {
        const bool box = qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c) ||
                         qobject_cast<QComboBox *>(c) || qobject_cast<QAbstractSpinBox *>(c) ||
                         qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QTextEdit *>(c);
        if (!box || !c->isVisibleTo(window) || c->window() != window) continue;
        // Editors and lists laid over a grid's cells belong to the grid's viewport, which clips them.
        bool inGrid = false;
        for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<QAbstractScrollArea *>(p) != nullptr;
        if (inGrid) continue;
        // Inside every widget that holds it, up to the window.
        for (QWidget *p = c->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(c->mapTo(p, QPoint(0, 0)), c->size());
            if (!p->rect().contains(r)) {
                out << QStringLiteral("%1 (%2) cut by %3").arg(c->objectName(), QLatin1String(c->metaObject()->className()),
                                                               p->objectName());
                break;
            }
            if (p == window) break;
        }
    }
    // Grid headers show their whole caption in every column that is shown.
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisibleTo(window) || grid->window() != window) continue;
        if (const QString why = gridMisfit(grid); !why.isEmpty()) out << why;
        QHeaderView *header = grid->horizontalHeader();
        if (!header->isVisible()) continue;
        const QFontMetrics fm(header->font());
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (caption.isEmpty()) continue;
            // A header shows one line: its caption and the style's margins on both sides.
            const int need = fm.horizontalAdvance(caption) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            if (need > header->sectionSize(c) || fm.height() > header->height()) {
                out << QStringLiteral("%1 header \"%2\" clipped (%3 px wide, needs %4)")
                           .arg(grid->objectName(), caption)
                           .arg(header->sectionSize(c))
                           .arg(need);
                break;
            }
        }
    }
    return out.join(QStringLiteral("; "));
}

}  // namespace

class TestWindowFit : public test::JobWindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::Checkout);
        // Counter-sale bills of this month as the sale window stores them: a delivery note whose
        // tax invoice was printed later shows both numbers in the F3 and month bill lists.
        const QDateTime now = QDateTime::currentDateTime();
        const QString year = QStringLiteral("%1").arg((now.date().year() + 543) % 100, 2, 10, QLatin1Char('0'));
        Db::execute(db->company(), QStringLiteral("insert into jobsale values (?,?,?,?,?,?,?,?,?)"),
                    {1, QStringLiteral("C0002"), QStringLiteral("DN-%1-0001").arg(year), now.toString(QStringLiteral("HH:mm:ss")),
                     QStringLiteral("1234567.89"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QStringLiteral("ผู้ดูแลระบบ"), QStringLiteral("0"), QStringLiteral("80765.56")});
        Db::execute(db->company(), QStringLiteral("insert into jobsaletax values (?,?)"), {1, QStringLiteral("IV-%1-0001").arg(year)});
        Db::execute(db->company(), QStringLiteral("update customer set cs_add=? where cs_id=?"), {fullColumnAddress(), test::kLongCustomer});
        Db::execute(db->company(), QStringLiteral("update company set cp_add=? where cp_no=1"), {fullColumnAddress()});
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(screen, QSize(1366, 768));
    }
    void cleanupTestCase() { endJobWindowTests(); }

    // The job window, maximized on the workshop's screen.
    void jobWindowFitsTheScreen()
    {
        test::LoginClerk(db->company());
        test::ScriptedPrompt prompt;
        frmMain w;
        test::OpenDemoJob(w);
        // as large as the screen leaves it inside the window manager's frame (the least one where
        // the platform draws none), once the window manager has framed it
        if (!shotFolder().isEmpty()) QTest::qWait(700);
        const QSize frame = w.frameGeometry().size() - w.geometry().size();
        w.resize(QSize(1366, 768) - (frame.isNull() ? QSize(2 * kBorder, kTitleBar + kBorder) : frame));
        QApplication::processEvents();
        shoot(&w, QStringLiteral("job"));
        const QString why = misfits(&w);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void everyWindowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString &command : test::WalkedCommands())
            QTest::newRow(qPrintable(command)) << command;
    }
    // The window the command opens, then every window its buttons open (a question is answered
    // No, so nothing is deleted or discarded), each checked as it shows.
    void everyWindowFitsTheScreen()
    {
        QFETCH(QString, command);
        test::LoginClerk(db->company());
        test::ConfigureForCommand(db->company(), command);
        test::ScriptedPrompt prompt;
        frmMain w;
        test::OpenDemoJob(w);
        QStringList faults;
        test::WindowWalk walk;
        walk.opened = [&](QWidget *d) {
            shoot(d, command);
            const QString why = misfits(d);
            if (!why.isEmpty()) faults << d->objectName() + QStringLiteral(": ") + why;
        };
        // The window again after each step: what a step fills in fits as well.
        walk.stepped = [&](QWidget *d, const QString &step) {
            const bool first = step == test::WindowWalk::kFirstStep;
            if (first) shoot(d, command + QStringLiteral("-step"));
            if (d->isVisible()) {
                // The window lays itself out again for what the step filled in, as it does on
                // screen: a control's new size reaches its frame, and the frame's the window,
                // a round of events later each.
                for (int round = 0; round < 5; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QString why = misfits(d);
                if (!why.isEmpty() && !faults.contains(d->objectName() + QStringLiteral(": ") + why))
                    faults << d->objectName() + QStringLiteral(" after ") + step + QStringLiteral(": ") + why;
            }
            // The step did show the long address it is there for.
            if (!first) return;
            const char *address = d->objectName() == QLatin1String("frmSale") ? "Label1_2" : "lblCustDetail_2";
            if (auto *shown = d->findChild<QLabel *>(QLatin1String(address)); shown && shown->text().isEmpty())
                faults << d->objectName() + QStringLiteral(" after its first step: no address in ") + QLatin1String(address);
        };
        const QStringList opened = walk.run(w, command);
        if (opened.isEmpty()) QSKIP(qPrintable(QStringLiteral("no window opened: ") + prompt.lastText()));
        qInfo("%s", qPrintable(opened.join(QLatin1Char(','))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    // The workshop's screen: the offscreen platform with one 1366 x 768 screen.
    QTemporaryDir dir;
    if (shotFolder().isEmpty()) {
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"screens":[{"name":"workshop","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Loma"));
    font.setPointSize(10);
    QApplication::setFont(font);
    test::TestDb::requireServer();
    TestWindowFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windowfit.moc"
