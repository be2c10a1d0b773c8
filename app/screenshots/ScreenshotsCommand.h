#pragma once
// dre screenshots DIR: a PNG of every window of the module, drawn offscreen.

#include <QStringList>

// [--db DB] DIR. Returns 0; UsageError, DbError or another exception on failure.
int writeScreenshots(const QStringList& args);
