/*
 * Finds controls whose text is wider than the room they give it, and widens them. clippedTexts
 * measures each visible descendant with measure. fitTextsToControls first lays the window out,
 * then grows the clipped controls from left to right, moving free siblings on their right with
 * pushRight. Afterwards containers without a layout grow to hold their children, innermost first,
 * and finally the window grows.
 */
#include "platform/ui/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace pui {
namespace {

int textWidth(const QWidget* control, const QString& text) {
    // TextShowMnemonic measures the text as buttons draw it, without the & of a shortcut.
    return control->fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// What a control shows and the room it gives that text; room < 0 for controls not measured.
struct Measure {
    QString text;
    int needed = 0;
    int room = -1;
};

Measure measure(QWidget* control) {
    Measure m;
    QStyle* style = control->style();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Wrapped or rich-text labels are not measured (room stays -1), since their width is not
        // one line of plain text.
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return m;
        m.text = label->text();
        m.needed = label->fontMetrics().horizontalAdvance(m.text);
        // A negative indent is taken as 0 here.
        m.room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        return m;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            const int w = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            // The widest item decides, since the combo shows any of its items in the same field.
            if (w > m.needed) m.needed = w, m.text = combo->itemText(i);
        }
        m.room = field.width() - 4;  // the item's text margin inside the field
        return m;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return m;
        m.text = button->text();
        m.needed = textWidth(button, m.text);
        if (auto* tool = qobject_cast<QToolButton*>(button)) {
            // Icon-only tool buttons show no text, so an empty Measure leaves them out.
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
            // The style's own margins around the text, as its size hint adds them.
            const int margins =
                tool->sizeHint().width() -
                std::max(m.needed, tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                                       ? 0
                                       : tool->iconSize().width());
            int room = tool->width() - margins;
            // Beside an icon, the text shares the width with the icon and the gap after it.
            if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
                room -= tool->iconSize().width() + 4;
            m.room = room;
            return m;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        // Radio buttons and check boxes have their own contents rectangle, which leaves out the
        // indicator.
        if (qobject_cast<QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
        if (qobject_cast<QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
        m.room = style->subElementRect(contents, &option, button).width();
        if (contents == QStyle::SE_PushButtonContents) {
            // Push buttons lose the style's button margin on both sides, and an icon with its gap,
            // from the contents rectangle.
            m.room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            if (!button->icon().isNull()) m.room -= button->iconSize().width() + 4;
        } else {
            m.room -= 2;  // the focus frame around the text
        }
        return m;
    }
    return m;
}

bool shown(const QWidget* control, const QWidget* window) {
    // width > 0 skips controls that have not been laid out or are collapsed to nothing.
    return control->isVisibleTo(window) && control->width() > 0;
}

bool inLayout(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    // True only for controls a layout places; their geometry is the layout's, so they are grown
    // through their minimum width, never moved.
    return parent && parent->layout() && parent->layout()->indexOf(control) >= 0;
}

bool rightAligned(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    return label && (label->alignment() & Qt::AlignRight);
}

void setWidth(QWidget* control, int width) {
    // A fixed-width control (min == max) or one in a layout keeps the new width as its minimum, so
    // neither the layout nor a later resize shrinks it back.
    if (control->minimumWidth() == control->maximumWidth() || inLayout(control))
        control->setMinimumWidth(width);
    // Raises a maximum that would otherwise cap the new width.
    if (control->maximumWidth() < width) control->setMaximumWidth(width);
    // A layout sizes its own controls; free controls are resized here.
    if (!inLayout(control)) control->resize(width, control->height());
}

// Siblings to the right of what grew move along by grow pixels: those on its row, and with them
// those stacked against them (a column of radio buttons beside a row of lists).
void pushRight(QWidget* grown, int oldRight, int grow) {
    const QWidget* parent = grown->parentWidget();
    if (!parent) return;
    QList<QWidget*> right;
    // Candidates are free siblings that start at or beyond the grown control's old right edge,
    // with one pixel of overlap tolerated.
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != grown && !sibling->isWindow() && !inLayout(sibling) &&
            sibling->x() >= oldRight - 1)
            right.append(sibling);
    int top = grown->y(), bottom = grown->y() + grown->height();
    // Repeats until no candidate touches the band: each moved sibling widens the band, so a
    // control stacked against a moved one is caught on a later pass. Example: grown at y 10–30, a
    // list at y 0–40 moves and the band becomes 0–40, so a radio button at y 35 moves too.
    for (bool found = true; found;) {
        found = false;
        for (qsizetype i = 0; i < right.size(); ++i) {
            QWidget* sibling = right[i];
            if (sibling->y() > bottom || sibling->y() + sibling->height() < top) continue;
            top = std::min(top, sibling->y());
            bottom = std::max(bottom, sibling->y() + sibling->height());
            sibling->move(sibling->x() + grow, sibling->y());
            // Removing the moved sibling, with i stepped back, keeps it from moving twice.
            right.removeAt(i--);
            found = true;
        }
    }
}

// A container without a layout holds its children; one in a layout tells the layout.
void growToHold(QWidget* container) {
    // With a layout, the size comes from layOut and the minimum widths, so nothing is measured
    // here.
    if (container->layout()) return;
    int right = 0;
    for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->isHidden())
            right = std::max(right, child->geometry().right() + 1);
    // Example: the children reach x 310 in a 300-wide container, so it grows by 10 and its free
    // siblings on the right move 10 along.
    if (right <= container->width()) return;
    const int oldRight = container->geometry().right() + 1;
    const int grow = right - container->width();
    setWidth(container, right);
    // A window or a container placed by a layout has no siblings to push.
    if (!container->isWindow() && !inLayout(container)) pushRight(container, oldRight, grow);
}

// Lays out the window's layouts from the top down, also while it is hidden, so that every
// control has the size it will be shown with.
void layOut(QWidget* widget) {
    if (QLayout* layout = widget->layout()) {
        // invalidate drops the cached sizes, so the activation takes the new minimum widths into
        // account.
        layout->invalidate();
        layout->activate();
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) layOut(child);
}

}  // namespace

QList<ClippedText> clippedTexts(QWidget* window) {
    QList<ClippedText> clipped;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!shown(control, window)) continue;
        const Measure m = measure(control);
        // Unmeasured controls have room -1 and never count.
        if (m.room >= 0 && m.needed > m.room) clipped.append({control, m.text, m.needed, m.room});
    }
    return clipped;
}

void fitTextsToControls(QWidget* window) {
    // Layout comes first, so room is measured at the size each control will be shown with.
    layOut(window);
    // Left to right, so that a control pushed along is measured where it ends up.
    QList<ClippedText> clipped = clippedTexts(window);
    std::sort(clipped.begin(), clipped.end(), [window](const ClippedText& a, const ClippedText& b) {
        // Positions are compared in window coordinates, so controls of different containers are
        // ordered together.
        return a.control->mapTo(window, QPoint()).x() < b.control->mapTo(window, QPoint()).x();
    });
    for (const ClippedText& c : clipped) {
        QWidget* control = c.control;
        const int grow = c.needed - c.room;
        // A right-aligned free label grows leftwards only if it has at least grow pixels to its
        // left: x 40, grow 15 gives x 25 and width +15, and nothing else moves.
        if (rightAligned(control) && !inLayout(control) && control->x() >= grow) {
            control->setGeometry(control->x() - grow, control->y(), control->width() + grow,
                                 control->height());
            continue;
        }
        const int oldRight = control->geometry().right() + 1;
        // Grows by exactly the shortfall: needed 120 and room 100 give 20 more pixels.
        setWidth(control, control->width() + grow);
        if (!inLayout(control)) pushRight(control, oldRight, grow);
    }
    // Nothing grew, so the containers and the window keep their sizes.
    if (clipped.isEmpty()) return;
    // Containers from the innermost out, then the window itself.
    QList<QWidget*> containers = window->findChildren<QWidget*>();
    std::sort(containers.begin(), containers.end(), [](const QWidget* a, const QWidget* b) {
        int da = 0, db = 0;
        for (const QWidget* p = a; p; p = p->parentWidget()) ++da;
        for (const QWidget* p = b; p; p = p->parentWidget()) ++db;
        // Widgets with more ancestors come first, so an inner container has grown before its
        // parent measures its children.
        return da > db;
    });
    for (QWidget* container : containers)
        if (!container->isWindow()) growToHold(container);
    // The window comes last, after all its containers.
    growToHold(window);
    if (QLayout* layout = window->layout()) {
        // A second layout pass takes in the grown minimum widths.
        layOut(window);
        const QSize needed = window->size().expandedTo(layout->minimumSize());
        // expandedTo never goes below the current size; a fixed-size window stays fixed at the new
        // size, while another one is only resized.
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(needed);
        else
            window->resize(needed);
    }
}

}  // namespace pui
