/*
 * Gives each radio group of a window its keyboard rules. setUpRadioGroups attaches a RadioKeys
 * filter to every auto-exclusive button not yet marked, then sets that button's group's Tab stops.
 * A group is found afresh on each use from the direct children of the button's parent, so buttons
 * added later join it. RadioKeys turns arrow keys into clicks on the next enabled, visible button,
 * and its toggled connection keeps the single Tab stop on the checked button.
 */
#include "platform/ui/RadioGroups.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace pui {
namespace {

// Built fresh on each call, in the order findChildren returns the buttons, which is the order the
// arrows walk; a button without a parent has an empty group.
QList<QRadioButton*> groupOf(const QRadioButton* item) {
    QList<QRadioButton*> group;
    if (!item->parentWidget()) return group;
    for (QRadioButton* b :
         item->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive()) group.append(b);
    return group;
}

// Only the checked item is a Tab stop; with none checked, the first one is.
void updateTabStops(const QRadioButton* item) {
    const QList<QRadioButton*> group = groupOf(item);
    const bool anyChecked =
        std::any_of(group.begin(), group.end(), [](auto* b) { return b->isChecked(); });
    for (QRadioButton* b : group) {
        // Example: three buttons with the second checked; only the second gets StrongFocus and the
        // others ClickFocus, so Tab passes the group in one stop.
        const bool stop = anyChecked ? b->isChecked() : b == group.first();
        b->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

class RadioKeys : public QObject {
public:
    explicit RadioKeys(QRadioButton* item) : QObject(item), item_(item) {
        item->installEventFilter(this);
        // Both the button turned on and the one turned off emit toggled, so the stops follow each
        // change of choice.
        connect(item, &QRadioButton::toggled, this, [this] { updateTabStops(item_); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry the keypad modifier, so it is ignored; an arrow with Shift, Ctrl or
        // Alt is passed on untouched.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
        if (step == 0) return false;
        const QList<QRadioButton*> group = groupOf(item_);
        // The next item the user can choose, in the group's order; none past either end.
        for (qsizetype i = group.indexOf(item_) + step; i >= 0 && i < group.size(); i += step) {
            QRadioButton* next = group[i];
            if (!next->isEnabled() || next->isHidden()) continue;
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // click() checks the button as a mouse click would, so exclusivity and the toggled
            // handler that moves the Tab stop both run.
            next->click();
            break;
        }
        // An arrow is consumed even at either end of the group, so the button's own arrow handling
        // never moves focus out of the group.
        return true;
    }

private:
    QRadioButton* item_;
};

}  // namespace

void setUpRadioGroups(QWidget* window) {
    for (QRadioButton* item : window->findChildren<QRadioButton*>()) {
        // The property marks buttons already set up, so calling again attaches no second filter or
        // connection.
        if (!item->autoExclusive() || item->property("dreRadioGroup").toBool()) continue;
        item->setProperty("dreRadioGroup", true);
        new RadioKeys(item);
        updateTabStops(item);
    }
}

}  // namespace pui
