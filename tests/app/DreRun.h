#pragma once
// Runs the dre command as a user does, in a process of its own, with Brazilian regional
// settings (decimal comma, thousands dot).

#include <QString>
#include <QStringList>

struct DreRun {
    int exitCode;
    QString out, err;
};

DreRun dre(const QStringList& args);
