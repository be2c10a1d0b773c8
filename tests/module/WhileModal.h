#pragma once
// Acts in the modal windows that the module shows inside its calls, as a user would: while the
// object lives, every modal window that has become the active one is handed to act, which is
// expected to close it.

#include <QTimer>
#include <functional>

class QWidget;

namespace moduletest {

class WhileModal {
public:
    explicit WhileModal(std::function<void(QWidget* modal)> act);

private:
    QTimer timer_;
};

}  // namespace moduletest
