#pragma once
// Runs the dre command as a user does, in a process of its own, with Brazilian regional
// settings (decimal comma, thousands dot) or the ones given.

#include <QString>
#include <QStringList>

struct DreRun {
    int exitCode;
    QString out, err;
};

DreRun dre(const QStringList& args);
// With LANG set to locale and no LC_ALL or LC_NUMERIC of the caller's.
DreRun dreUnderLocale(const QStringList& args, const QString& locale);
