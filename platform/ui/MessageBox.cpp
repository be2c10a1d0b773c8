/*
 * Every box goes through showMessage, which fills in the standard caption for the icon when none
 * is given. It then calls the installed hook or, without one, shows a modal QMessageBox.
 * setMessageHook swaps the hook and hands back the previous one. MessageRecorder installs a
 * recording hook for its lifetime and puts the previous one back, so recorders nest when destroyed
 * in the reverse order of their creation.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/DialogTexts.h"

namespace pui {
namespace {

MessageHook& hook() {
    static MessageHook h;
    return h;
}

QString standardCaption(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return dialogText(DialogText::Warning);
        case MessageIcon::Information:
            return dialogText(DialogText::Information);
        case MessageIcon::Error:
            return dialogText(DialogText::Error);
        case MessageIcon::Question:
            return dialogText(DialogText::Confirm);
    }
    return {};
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Button texts come from dialogText, not from Qt's own, so they follow the active language. The
// box's parent is whatever window is active, possibly none.
MessageResult showRealBox(const ShownMessage& m) {
    QMessageBox box(qtIcon(m.icon), m.caption, m.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* first = nullptr;
    QPushButton* no = nullptr;
    if (m.buttons == MessageButtons::Ok) {
        first = box.addButton(dialogText(DialogText::Ok), QMessageBox::AcceptRole);
        box.setEscapeButton(first);
    } else {
        first = box.addButton(dialogText(DialogText::Yes), QMessageBox::YesRole);
        no = box.addButton(dialogText(DialogText::No), QMessageBox::NoRole);
        box.setEscapeButton(no);
    }
    box.setDefaultButton(first);
    box.exec();
    // An Ok box answers Ok however it was closed. A Yes/No box answers Yes only for the first
    // button, so Escape or the No button gives No.
    if (m.buttons == MessageButtons::Ok) return MessageResult::Ok;
    return box.clickedButton() == first ? MessageResult::Yes : MessageResult::No;
}

}  // namespace

MessageResult showMessage(const QString& text, MessageIcon icon, MessageButtons buttons,
                          const QString& caption) {
    const ShownMessage m{text, icon, buttons, caption.isEmpty() ? standardCaption(icon) : caption};
    if (hook()) return hook()(m);
    return showRealBox(m);
}

MessageHook setMessageHook(MessageHook h) {
    MessageHook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

MessageRecorder::MessageRecorder() {
    previous_ = setMessageHook([this](const ShownMessage& m) {
        shown_.push_back(m);
        MessageResult fallback =
            m.buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Yes;
        // Queued answers are taken first in, first out, and returned as queued, whatever buttons
        // the box has.
        if (answers_.empty()) return fallback;
        const MessageResult r = answers_.front();
        answers_.erase(answers_.begin());
        return r;
    });
}

MessageRecorder::~MessageRecorder() {
    setMessageHook(std::move(previous_));
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : shown_) out << m.text;
    return out;
}

}  // namespace pui
