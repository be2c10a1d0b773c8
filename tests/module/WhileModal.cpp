/*
 * A zero-interval timer fires on each pass of any running event loop, a modal window's own loop
 * included.
 */
#include "tests/module/WhileModal.h"

#include <QApplication>
#include <QWidget>

namespace moduletest {

WhileModal::WhileModal(std::function<void(QWidget* modal)> act) {
    QObject::connect(&timer_, &QTimer::timeout, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isActiveWindow()) act(modal);
    });
    timer_.start(0);
}

}  // namespace moduletest
