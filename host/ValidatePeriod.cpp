// The period check as a window shows it: a message box and the focus on the field concerned.
// Apart from U_NORVA.cpp so that the routines without a window link no widget.

#include <QWidget>

#include "host/U_NORVA.h"
#include "platform/ui/MessageBox.h"

bool ValidatePeriod(QWidget* startEdit, QWidget* endEdit, double startDate, double endDate) {
    const PeriodProblem problem = CheckPeriod(startDate, endDate);
    if (problem.message.isEmpty()) return true;
    pui::showMessage(problem.message, pui::MessageIcon::Warning);
    if (QWidget* focus = problem.atStart ? startEdit : endEdit) focus->setFocus();
    return false;
}
