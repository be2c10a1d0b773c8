#pragma once
// dre window: the reference host. It opens the ERP database, leaves its session parameters for
// the module, loads libdre.so and drives it through its three entry points, as the ERP does.

#include <QStringList>

// True when windows can be shown: a display (DISPLAY or WAYLAND_DISPLAY) or a Qt platform that
// the user chose (QT_QPA_PLATFORM). Otherwise says so on stderr and returns false.
bool windowDisplayAvailable();

int runWindow(const QStringList& args);
