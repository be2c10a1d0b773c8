/*
 * Applies the Enter rule to a key code from a window's key preview; 13 is Enter, as TNumEdit also
 * maps it, and setting the key to 0 drops it.
 */
#include "framework/EnterRule.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "platform/ui/Focus.h"

void applyEnterRule(QWidget* window, int& key) {
    if (key != 13) return;
    QWidget* active = window->focusWidget();
    if (auto* grid = qobject_cast<QTableView*>(active)) {
        if (!grid->model()) return;
        const QModelIndex current = grid->currentIndex();
        const int column =
            current.column() < grid->model()->columnCount() - 1 ? current.column() + 1 : 0;
        grid->setCurrentIndex(grid->model()->index(std::max(current.row(), 0), column));
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QTextEdit*>(active)) return;
    key = 0;
    pui::focusNextControl(window);
}
