#pragma once
// The subcommands of dre. Each returns the process exit code: 0 done, 1 a database error,
// 2 bad input.

#include <QStringList>

int runDemoDb(const QStringList& args);
int runSql(const QStringList& args);
int runMainJob(const QStringList& args);
int runScreenshots(const QStringList& args);
