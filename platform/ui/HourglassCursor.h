#pragma once
// The hourglass cursor while a scope runs; the previous cursor comes back on every exit,
// errors included.

#include <QApplication>
#include <QGuiApplication>

namespace pui {

class HourglassCursor {
public:
    HourglassCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QGuiApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace pui
