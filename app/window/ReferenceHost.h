#pragma once
// dre window's reference host, in libdre_window.so: it opens the ERP database, leaves its session
// parameters for the module, loads libdre.so and drives it through its three entry points, as the
// ERP does.

#include <QStringList>

int runReferenceHost(const QStringList& args);
