#pragma once
// Runs the dre command as a user does, in a process of its own, with Brazilian regional
// settings (decimal comma, thousands dot) or the ones given.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct DreRun {
    int exitCode;
    QString out, err;
};

// stdoutFile: where standard output goes instead of being read (a file, a pipe, a device).
DreRun dre(const QStringList& args, const QString& stdoutFile = {});
// With LANG set to locale and no LC_ALL or LC_NUMERIC of the caller's.
DreRun dreUnderLocale(const QStringList& args, const QString& locale);
// Starts every run at once and waits for all of them; the results in the order given.
QList<DreRun> dreAtOnce(const QList<QStringList>& runs);

// The JSON document a successful run printed; fails the calling test when the run failed, said
// anything on stderr or printed no document.
QJsonObject jsonOf(const DreRun& run);
