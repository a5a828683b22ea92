#include "people/forms/frmEmp.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <utility>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/ShowModal.h"
#include "base/RecordVersion.h"
#include "people/Employees.h"
#include "base/forms/NumberBox.h"
#include "base/Press.h"
#include "ui_frmEmp.h"
#include "base/forms/SaveAsNew.h"

namespace qv {

namespace {

using people::TreeNode;

QString db() { return App::instance().login.DataDbName; }

// The tree's five pictures, drawn here: company, department, man, woman, leavers.
QIcon treePicture(TreeNode::Picture p)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    switch (p) {
    case TreeNode::Picture::Company:
        g.setBrush(QColor(40, 90, 160));
        g.drawRect(2, 5, 12, 10);
        g.drawPolygon(QPolygon({QPoint(1, 6), QPoint(8, 1), QPoint(15, 6)}));
        break;
    case TreeNode::Picture::Department:
        g.setBrush(QColor(230, 190, 60));
        g.drawRect(1, 4, 14, 10);
        break;
    case TreeNode::Picture::Male:
    case TreeNode::Picture::Female:
    case TreeNode::Picture::Resigned: {
        const QColor c = p == TreeNode::Picture::Male     ? QColor(60, 120, 220)
                         : p == TreeNode::Picture::Female ? QColor(220, 90, 160)
                                                          : QColor(140, 140, 140);
        g.setBrush(c);
        g.drawEllipse(5, 1, 6, 6);
        g.drawRoundedRect(2, 8, 12, 7, 3, 3);
        break;
    }
    }
    return QIcon(pm);
}

QTreeWidgetItem *addNode(const TreeNode &node, QTreeWidgetItem *parent, QTreeWidget *tree)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.key);
    item->setIcon(0, treePicture(node.picture));
    for (const TreeNode &child : node.children)
        addNode(child, item, tree);
    return item;
}

}  // namespace

frmEmp::frmEmp(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEmp>())
{
    ui->setupUi(this);
    HoldPress(this, press_);
    HoldPress(this, updatePress_);
    GatherControls(this, QStringLiteral("txtDetail"), txtDetail_);
    setMode(QString());
    ObjectDisable();
    ui->Frame4->setEnabled(false);
    ui->trvEmp->setRootIsDecorated(true);
    ui->trvEmp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A pick is a left click (itemClicked); moving with the keyboard picks nobody.
    connect(ui->trvEmp, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The company, department and "left" nodes name nobody: a click there shows no one.
        if (item->data(0, Qt::UserRole).toString().startsWith(QLatin1String("Mem")))
            pick(item->text(0));
    });
    connect(ui->cmdNewEmp, &QPushButton::clicked, this, &frmEmp::newEmployee);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmEmp::edit);
    ConnectSavePress(ui->cmdSave, [this] { save(); });
    txtDetail_[5]->installEventFilter(this);
}

frmEmp::~frmEmp() = default;

int frmEmp::open(QWidget *parent, const QString &caption)
{
    frmEmp w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

QString frmEmp::mode() const { return ui->cmdSave->property("tag").toString(); }
void frmEmp::setMode(const QString &mode) { ui->cmdSave->setProperty("tag", mode); }

bool frmEmp::load()
{
    ui->trvEmp->clear();
    return RunOrShowError([&] {
        const auto roots = people::EmployeeTree(db());
        QTreeWidgetItem *first = nullptr;
        for (const TreeNode &root : roots) {
            QTreeWidgetItem *item = addNode(root, nullptr, ui->trvEmp);
            if (!first)
                first = item;
        }
        if (first) {
            first->setExpanded(true);
            ui->trvEmp->setCurrentItem(first);
        }
    });
}

void frmEmp::ObjectAddNew()
{
    setMode(QStringLiteral("N"));
    for (int i = 1; i <= 8; ++i) {
        txtDetail_[i]->setEnabled(true);
        txtDetail_[i]->clear();
    }
    ui->Frame2->setEnabled(true);
    ui->cboDepart->setEnabled(true);
    ui->Frame3->setEnabled(true);
    ui->Frame4->setEnabled(true);
    txtDetail_[1]->setFocus();
}

void frmEmp::ObjectEdit()
{
    setMode(QStringLiteral("E"));
    for (int i = 1; i <= 8; ++i)
        txtDetail_[i]->setEnabled(true);
    ui->Frame2->setEnabled(true);
    ui->cboDepart->setEnabled(true);
    ui->Frame3->setEnabled(true);
    // The edit stores the sex too, so its choice is open as the other boxes are.
    ui->Frame4->setEnabled(true);
}

void frmEmp::ObjectDisable()
{
    setMode(QString());
    for (int i = 1; i <= 8; ++i)
        txtDetail_[i]->setEnabled(false);
    ui->Frame2->setEnabled(false);
    ui->cboDepart->setEnabled(false);
    ui->Frame3->setEnabled(false);
    ui->Frame4->setEnabled(false);
}

void frmEmp::fillDepartments(const QString &keep)
{
    ui->cboDepart->clear();
    for (const people::Department &d : people::Departments(db()))
        ui->cboDepart->addItem(d.entry());
    if (keep.isEmpty())
        ui->cboDepart->setCurrentIndex(0);
    else
        ui->cboDepart->setCurrentText(keep);
}

void frmEmp::pick(const QString &nodeText)
{
    // An employee whose save met message 138 may be stored: learned before another is shown; while
    // the server cannot say (138 told), the one on screen stays.
    if (!SettlePresses(this)) return;
    try {
        const auto e = people::LoadEmployee(db(), nodeText.left(4));
        if (!e) {
            // Deleted at another desk since the tree was read: said, and the tree read again.
            ShowError(RecordGone::opening(RecordKindText(QStringLiteral("employee")) + QLatin1Char(' ') + nodeText.simplified(),
                                          QStringLiteral("no employee ") + nodeText.left(4)));
            load();
            return;
        }
        // A pick while a new record is being typed ends that record, so the shown employee's id
        // can never be inserted a second time.
        if (mode() == QLatin1String("N"))
            ObjectDisable();
        asNew_ = false;
        txtDetail_[0]->setText(e->id);
        version_ = e->version;
        listedName_ = e->name;
        txtDetail_[1]->setText(e->name);
        (e->sex == QLatin1String("M") ? ui->optMan : ui->optWomen)->setChecked(true);
        txtDetail_[2]->setText(e->cardId);
        txtDetail_[3]->setText(e->address);
        txtDetail_[4]->setText(people::ShownEmployeeDate(e->birth, App::instance().settings.buddhistCalendar()));
        (e->payType == QLatin1String("M") ? ui->optMonth : ui->optDay)->setChecked(true);
        txtDetail_[5]->setText(formatMoney(e->salary));
        txtDetail_[6]->setText(people::ShownEmployeeDate(e->entered, App::instance().settings.buddhistCalendar()));
        QString department = e->departId;
        for (const people::Department &d : people::Departments(db()))
            if (d.id == e->departId)
                department = d.entry();
        ui->cboDepart->setCurrentText(department);
        txtDetail_[7]->setText(e->position);
        txtDetail_[8]->setText(e->tel);
        if (e->status == QLatin1String("0"))
            ui->optWork->setChecked(true);
        else if (e->status == QLatin1String("1"))
            ui->optExit->setChecked(true);
    } catch (const QvError &err) {
        ShowError(err);
    }
}

void frmEmp::moveToNext()
{
    ObjectAddNew();
    RunOrShowError([&] { txtDetail_[0]->setText(people::FollowingEmployeeId(db())); });
}

void frmEmp::added(const QString &id)
{
    if (!std::exchange(asNew_, false)) {
        moveToNext();
        return;
    }
    ObjectDisable();
    if (!load()) return;
    ui->trvEmp->expandAll();
    const auto nodes = ui->trvEmp->findItems(id + QLatin1Char(' '), Qt::MatchStartsWith | Qt::MatchRecursive);
    if (!nodes.isEmpty()) ui->trvEmp->setCurrentItem(nodes.first());
    pick(nodes.isEmpty() ? id : nodes.first()->text(0));
}

void frmEmp::becomeNew()
{
    // The boxes as they are, a new record's: the next press adds them under a press of its own.
    updatePress_.drop();
    press_.drop();
    version_ = 0;
    asNew_ = true;
    setMode(QStringLiteral("N"));
    RunOrShowError([&] { txtDetail_[0]->setText(people::NextEmployeeId(db())); });
}

void frmEmp::newEmployee()
{
    // An employee whose save met message 138 may be stored: learned before a new one is begun;
    // while the server cannot say (138 told), the one on screen stays.
    if (!SettlePresses(this)) return;
    RunOrShowError([&] {
        if (people::Departments(db()).empty()) {
            ShowError(122);
            return;
        }
        asNew_ = false;
        ObjectAddNew();
        fillDepartments(QString());
        txtDetail_[0]->setText(people::NextEmployeeId(db()));
    });
}

void frmEmp::edit()
{
    if (txtDetail_[0]->text().isEmpty())
        return;
    if (!RunOrShowError([&] {
        fillDepartments(ui->cboDepart->currentText());
    }))
        return;
    ObjectEdit();
}

bool frmEmp::checkRate()
{
    // Read as the save reads it, without taking the focus while it is leaving the box (the filter
    // gives it back).
    const auto spec = DeclaredSpec(txtDetail_[5]);
    if (!spec || ReadTyped(*spec, txtDetail_[5]->text())) return true;
    try {
        ReadTypedOrThrow(*spec, txtDetail_[5]->text(), BoxCaption(txtDetail_[5]));
    } catch (const QvError &e) {
        ShowError(e);
    }
    return false;
}

bool frmEmp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDetail_[5] && event->type() == QEvent::FocusOut && txtDetail_[5]->isEnabled()
        && !checkRate())
        QTimer::singleShot(0, txtDetail_[5], [box = txtDetail_[5]] { box->setFocus(); });
    return QDialog::eventFilter(watched, event);
}

void frmEmp::save()
{
    const QString m = mode();
    // Read-only: nothing to store, and nothing claimed.
    if (m.isEmpty())
        return;
    people::Employee e;
    const bool buddhist = App::instance().settings.buddhistCalendar();
    QLineEdit *reading = txtDetail_[5];
    try {
        e.salary = ReadBoxValue(txtDetail_[5]);
        // A day that does not exist is refused at its box, never stored or printed.
        reading = txtDetail_[4];
        e.birth = people::TypedEmployeeDate(txtDetail_[4]->text(), ui->Label2_5->text(), buddhist);
        reading = txtDetail_[6];
        e.entered = people::TypedEmployeeDate(txtDetail_[6]->text(), ui->Label2_8->text(), buddhist);
    } catch (const QvError &err) {
        ShowError(err);
        reading->setFocus();
        reading->selectAll();
        return;
    }
    e.id = txtDetail_[0]->text();
    e.name = txtDetail_[1]->text();
    e.departId = ui->cboDepart->currentText().left(2);
    e.address = txtDetail_[3]->text();
    e.cardId = txtDetail_[2]->text();
    e.sex = ui->optMan->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    e.tel = txtDetail_[8]->text();
    e.position = txtDetail_[7]->text();
    e.payType = ui->optDay->isChecked() ? QStringLiteral("D") : QStringLiteral("M");
    e.status = ui->optExit->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    try {
        if (m == QLatin1String("N")) {
            // Message 141: the employee as pressed before 138 is stored; the window moves on.
            added(press_.run(db(), [&](WriteToken &t) { return people::InsertEmployee(db(), e, t); }));
        } else {
            e.version = version_;
            e.listedName = listedName_;
            version_ = updatePress_.run(db(), [&](WriteToken &t) {
                return people::UpdateEmployee(db(), e, App::instance().login.UserCode, t);
            });
            ObjectDisable();
        }
    } catch (const RecordChanged &err) {
        // Saved at another desk since it was shown: nothing stored; read again when the clerk asks.
        if (ShowErrorOfferingReload(err))
            pick(e.id);
        return;
    } catch (const RecordGone &err) {
        // Deleted at another desk since it was shown: the clerk's edits may be kept as a new
        // employee, added as the window adds one. Not kept: the work stays on screen, and the tree
        // is read again so that it no longer offers the employee gone.
        if (!OfferToSaveAsNew(err, QStringLiteral("พนักงาน"), [this] { becomeNew(); }, [this] { save(); }))
            load();
        return;
    } catch (const QvError &err) {
        // A rate too big for its column is refused by the server: the message names its box.
        if (ShowNamedError(err, {{QStringLiteral("ep_salary"), ui->Label2_7->text()}}) == QLatin1String("ep_salary"))
            txtDetail_[5]->setFocus();
        return;
    }
    ShowError(err::Saved);
}

}  // namespace qv
