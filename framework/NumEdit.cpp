/*
 * Implements a right-aligned numeric line edit. Each typed character passes through a shared key
 * slot. FilterKey lets through only digits, the locale separator, minus, and the copy, paste, cut
 * and backspace codes. ToggleSign, HandleDecimalSeparator and LimitDecimals then adjust the text
 * and may consume the key by zeroing it, and a character that survives is inserted only if the
 * text still fits the box. Entering the field rewrites the text in fixed form and selects it;
 * leaving checks the range and takes the focus back when the check fails.
 */
#include "framework/NumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>

#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"

namespace {

constexpr int kCopy = 3;
constexpr int kBackspace = 8;
constexpr int kPaste = 22;
constexpr int kCut = 24;

// The key under examination. One slot serves every numeric edit: keys arrive one at a time on
// the user-interface thread.
int keySlot = 0;

// Pixels Qt's line edit keeps between its frame and the text.
constexpr int kInnerMargin = 2;

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QChar TNumEdit::decimalSeparator() {
    return QLocale().decimalPoint().at(0);
}

// Keeps the digits and the first separator, ignores every other character, and lets a leading
// minus negate. Example with separator ',': "-1.234,5" becomes "01234.5", then -1234.5.
double TNumEdit::TextToValue(const QString& text) {
    const QChar sep = decimalSeparator();
    QString t = QStringLiteral("0");
    bool haveSeparator = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            t += c;
        } else if (c == sep && !haveSeparator) {
            t += u'.';
            haveSeparator = true;
        }
    }
    double result = t.toDouble();
    // The comparison with "0" keeps a text without digits, such as "-", at plain 0.
    if (t != QStringLiteral("0") && text.startsWith(u'-')) result = -result;
    return result;
}

QString TNumEdit::FixedText(double value) const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // value == 0 also holds for -0.0, which is replaced by 0.0 so a negative zero is never shown
    // with a sign.
    return locale.toString(value == 0 ? 0.0 : value, 'f', FDecimals);
}

QString TNumEdit::DisplayText() const {
    const double v = Value();
    if (!FShowSeparator) return FixedText(v);
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(v == 0 ? 0.0 : v, 'f', FDecimals);
}

void TNumEdit::setValue(double value) {
    setText(FixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    const double v = Value();
    // The value is read before the decimals change and written back afterwards, so the text is
    // rounded again to the new count, kept between 0 and 255.
    FDecimals = std::clamp(decimals, 0, 255);
    setText(FixedText(v));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == FShowSeparator) return;
    FShowSeparator = show;
    update();
}

void TNumEdit::refuse(int& key) {
    key = 0;
    QApplication::beep();
    emit beeped();
}

bool TNumEdit::FilterKey(int& key) {
    const QChar sep = decimalSeparator();
    // Both ',' and '.' are turned into the locale separator, so either key types the decimal
    // point.
    if (key == u',' || key == u'.') key = sep.unicode();
    const bool accepted = key == kCopy || key == kBackspace || key == kPaste || key == kCut ||
                          key == sep.unicode() || key == u'-' || (key >= u'0' && key <= u'9');
    // Nothing may be typed in front of the minus sign.
    const bool beforeMinus =
        Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != u'-';
    // The separator is also refused when the field has no decimals.
    if (!accepted || beforeMinus || (key == sep.unicode() && FDecimals == 0)) {
        refuse(key);
        return false;
    }
    return true;
}

void TNumEdit::ToggleSign(int& key) {
    if (allSelected()) return;  // the "-" replaces the text
    const int caret = cursorPosition();
    const int before = text().length();
    const double v = Value();
    // Example: "12" with the caret at 1 becomes "-12" with the caret at 2, still after the same
    // digit; at zero the text stays the same, but the key is still consumed.
    if (v > 0)
        setText(QLatin1Char('-') + text());
    else if (v < 0)
        setText(text().mid(1));
    setCursorPosition(std::max(0, caret + int(text().length()) - before));
    key = 0;
}

void TNumEdit::HandleDecimalSeparator(int& key) {
    const int existing = text().indexOf(decimalSeparator());
    // When a separator is already there, typing one moves the caret past it instead of adding a
    // second.
    if (existing >= 0 && !allSelected()) {
        setCursorPosition(existing + 1);
        key = 0;
    } else if (!allSelected() && cursorPosition() + FDecimals < text().length()) {
        // Keep at most Decimals digits after the separator about to go in at the caret.
        const int caret = cursorPosition();
        // Example with 2 decimals: "12345" with the caret at 1 is cut to "123", so the separator
        // then typed at the caret gives "1,23".
        setText(text().left(caret + FDecimals));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals(int& key) {
    // Only keys that insert a character; deleting or copying must never cost a digit.
    if (key == kBackspace || key == kCopy || key == kCut) return;
    const int p = text().indexOf(decimalSeparator()) + 1;  // from 1; 0 when none
    const int caret = cursorPosition();
    const int length = text().length();
    if (p == 0 || caret < p || length - p < FDecimals || hasSelectedText()) return;
    // In the middle of full decimals the last digit makes room; at the end the key is refused.
    // Example with 2 decimals: "1,23" with the caret at 2, typing 5, gives "1,2" and then "1,52".
    if (caret < length) {
        setText(text().left(length - 1));
        setCursorPosition(caret);
    } else {
        refuse(key);
    }
}

bool TNumEdit::fitsInBox(const QString& candidate) const {
    const QMargins m = CalcTextMargins();
    // The room is the content width less the same margins paintEvent uses to place the text.
    const int room = contentsRect().width() - m.left() - m.right();
    return fontMetrics().horizontalAdvance(candidate) <= room;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    int key = 0;
    if (event->key() == Qt::Key_Backspace)
        key = kBackspace;
    else if (event->matches(QKeySequence::Copy))
        key = kCopy;
    else if (event->matches(QKeySequence::Paste))
        key = kPaste;
    else if (event->matches(QKeySequence::Cut))
        key = kCut;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = 13;
    else if (!event->text().isEmpty())
        key = event->text().at(0).unicode();
    if (key == 0) {  // not a character: caret moves, Delete and the like
        QLineEdit::keyPressEvent(event);
        return;
    }

    keySlot = key;
    if (FilterKey(keySlot)) {
        if (keySlot == u'-') ToggleSign(keySlot);
        if (keySlot == decimalSeparator().unicode()) HandleDecimalSeparator(keySlot);
        if (keySlot != 0) LimitDecimals(keySlot);
    }
    // A zeroed slot means a step consumed or refused the key; accepting the event keeps it from
    // QLineEdit.
    if (keySlot == 0) {
        event->accept();
        return;
    }
    // These editing codes go to QLineEdit, which copies, pastes, cuts or deletes by itself.
    if (keySlot == kBackspace || keySlot == kCopy || keySlot == kPaste || keySlot == kCut) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The edit does not scroll: a character that would run past the right edge is refused.
    QString candidate = text();
    // The candidate copies what insert would do: a selection is replaced by the character.
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    candidate.replace(from, selectedText().length(), QChar(keySlot));
    if (!fitsInBox(candidate)) {
        refuse(keySlot);
        event->accept();
        return;
    }
    insert(QString(QChar(keySlot)));
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    // Re-activating the window gives the focus back without a new entry.
    const bool entering = !entered_;
    entered_ = true;
    if (entering) setText(FixedText(Value()));
    QLineEdit::focusInEvent(event);
    if (entering) {
        selectAll();
        // Remembered so that the mouse press that gave the focus leaves the whole text selected
        // instead of placing the caret.
        selectOnMouseDown_ = event->reason() == Qt::MouseFocusReason;
    }
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnMouseDown_) selectAll();
    selectOnMouseDown_ = false;
}

bool TNumEdit::CheckRange() const {
    // Both bounds at zero mean no range is checked.
    if (FMinValue == 0 && FMaxValue == 0) return true;
    const double v = Value();
    return v <= FMaxValue && v >= FMinValue;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectOnMouseDown_ = false;
    // Only a focus-out that isExitFocusOut accepts ends the entry; any other leaves entered_ set,
    // so the next focus-in does not rewrite the text.
    if (!pui::isExitFocusOut(event)) return;
    entered_ = false;
    if (CheckRange()) {
        update();
        emit exited();
        return;
    }
    // When the value is out of range, the handler, if set, takes the place of the beep; either way
    // the text is selected and the focus taken back.
    if (OnOutOfRange)
        pui::guarded(this, [this] { OnOutOfRange(this); });
    else {
        QApplication::beep();
        emit beeped();
    }
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

QMargins TNumEdit::CalcTextMargins() const {
    const QMargins own = textMargins();
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return {own.left() + frame + kInnerMargin, own.top() + frame,
            own.right() + frame + kInnerMargin, own.bottom() + frame};
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    // While focused, QLineEdit draws the editable fixed text; otherwise the style draws the panel
    // and the display text, grouped when enabled, is drawn by hand.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QString shown = DisplayText();
    const QRect textBox = contentsRect().marginsRemoved(CalcTextMargins());
    const int width = fontMetrics().horizontalAdvance(shown);
    int x = textBox.left();
    if (alignment() & Qt::AlignRight)
        x = textBox.right() + 1 - width;
    else if (alignment() & Qt::AlignHCenter)
        x = textBox.left() + (textBox.width() - width) / 2;
    // Clipping keeps a text wider than the box inside the frame.
    painter.setClipRect(textBox);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QRect(x, textBox.top(), width + 1, textBox.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
}
