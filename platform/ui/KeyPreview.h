#pragma once
// Key preview: a window sees every character key typed into any of its controls before the
// control does, and may drop it. Return and Enter arrive as 13.

#include <QObject>
#include <functional>

class QWidget;

namespace pui {

// handler(sender, key) runs through the guard; setting key to 0 drops the key.
using KeyPressHandler = std::function<void(QObject* sender, int& key)>;

// Installed on the application, since a filter on the window would only see a key after the
// focused control had handled it. Lives as long as window.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, KeyPressHandler handler);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    KeyPressHandler handler_;
};

}  // namespace pui
