#pragma once
// The clerk's mouse on a register's list or tree: a row found by a column's text, a node by the
// code its text starts with, each clicked where it is drawn.
#include <QTest>
#include <QTreeWidget>
#include "base/Grid.h"
#include "base/forms/GridView.h"

namespace qv::test {

// The list's row whose column `col` reads `text`; -1 when the list holds none.
inline int rowOf(GridView *view, int col, const QString &text)
{
    for (int r = 1; r < view->grid()->rows(); ++r)
        if (view->grid()->text(r, col) == text) return r;
    return -1;
}
inline void clickRow(GridView *view, int row, bool twice = false)
{
    const QPoint at = view->visualRect(view->model()->index(row - 1, 2)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}
// The node whose text starts with `id` and a space, the tree opened wholly; null when none.
inline QTreeWidgetItem *nodeOf(QTreeWidget *tree, const QString &id)
{
    tree->expandAll();
    const auto found = tree->findItems(id + QLatin1Char(' '), Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
inline void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

}  // namespace qv::test
