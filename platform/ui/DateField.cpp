/*
 * Turns a QLineEdit into a date field: makeDateField binds checkDateField to the field's exit
 * through onExit and attaches a CalendarKeys filter, owned by the edit, that opens a calendar
 * popup on F4 or Alt+Down. checkDateField lets a field without digits pass, and turns a text that
 * textToValidDate rejects into a warning, the focus back on the field and a silent abort. The
 * calendar writes the chosen day through dateToText, so both paths follow the module's short date
 * format.
 */
#include "platform/ui/DateField.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/Conversions.h"
#include "platform/ui/DateFormat.h"
#include "platform/ui/Focus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

namespace pui {
namespace {

bool holdsNoDigit(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The popup is a child of edit and deletes itself on close. It opens on the field's own date, or
// on today when the text holds none. It takes the focus with the popup reason, which
// isExitFocusOut does not count as leaving, so opening it does not run the field's exit check.
void openCalendar(QLineEdit* edit) {
    auto* calendar = new QCalendarWidget(edit);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setGridVisible(true);
    const QDate shown = textToDate(edit->text());
    calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    const auto choose = [edit, calendar](QDate day) {
        edit->setText(dateToText(day));
        // Set as modified, as a typed change would be.
        edit->setModified(true);
        calendar->close();
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, edit, choose);
    QObject::connect(calendar, &QCalendarWidget::activated, edit, choose);
    calendar->adjustSize();
    calendar->move(edit->mapToGlobal(QPoint(0, edit->height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

class CalendarKeys : public QObject {
public:
    explicit CalendarKeys(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that the keypad's Down arrow counts as well.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool f4 = key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier;
        const bool altDown = key->key() == Qt::Key_Down && modifiers == Qt::AltModifier;
        if (!f4 && !altDown) return false;
        openCalendar(edit_);
        // The key is consumed, so the edit never sees it.
        return true;
    }

private:
    QLineEdit* edit_;
};

}  // namespace

void checkDateField(QLineEdit* edit) {
    // The text as shown, so the blanks of a half-typed mask are part of what is checked.
    const QString shown = edit->displayText();
    if (holdsNoDigit(shown)) return;
    try {
        textToValidDate(shown);
    } catch (const ConversionError& e) {
        showMessage(QString::fromUtf8(e.what()), MessageIcon::Warning);
        edit->setFocus();
        abortSilently();
    }
}

void makeDateField(QLineEdit* edit) {
    onExit(edit, [edit] { checkDateField(edit); });
    new CalendarKeys(edit);
}

}  // namespace pui
