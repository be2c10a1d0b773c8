#pragma once
// The one function through which the module shows message boxes. Tests (of any folder) replace
// the real box with a hook that records what would be shown and returns a chosen answer.

#include <QString>
#include <functional>
#include <vector>

namespace pui {

enum class MessageIcon { Warning, Information, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    QString caption;  // as shown: the given one or the standard text for the icon
};

// Shows a modal box over the active window and waits for the answer. Without a caption the
// box carries the standard dialog text for its icon in the active language; so do the buttons.
MessageResult showMessage(const QString& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok, const QString& caption = {});

using MessageHook = std::function<MessageResult(const ShownMessage&)>;

// Replaces the real box; returns the hook that was in place. An empty hook restores the box.
MessageHook setMessageHook(MessageHook hook);

// For tests: while alive, boxes are recorded instead of shown. Each box takes the next queued
// answer, or Ok / Yes when the queue is empty. Restores the previous hook when destroyed.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answer(MessageResult result) { answers_.push_back(result); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    MessageHook previous_;
    std::vector<ShownMessage> shown_;
    std::vector<MessageResult> answers_;
};

}  // namespace pui
