#pragma once
// A small reader of "--name value" / "--flag" options and positional arguments for the dre
// subcommands. Unknown options are errors, so a typo never silently changes a run.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// Bad input on the command line: the message goes to stderr and the exit code is 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // valued: options that take a value (may repeat); flags: options without one.
    CommandLine(const QStringList& args, const QStringList& valued, const QStringList& flags);

    bool has(const QString& name) const { return values_.contains(name) || flags_.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const;
    QStringList values(const QString& name) const { return values_.value(name); }
    const QStringList& positional() const { return positional_; }

private:
    QMap<QString, QStringList> values_;
    QStringList flags_;
    QStringList positional_;
};

// The database named by --db, else DRE_DB, else the embedded demo database.
QString databaseTarget(const CommandLine& cl);

// The interface language of --language: 1 Portuguese (the default), 2 Spanish, 3 English.
int languageOption(const CommandLine& cl);

// Runs a command and turns what escapes it into a line on stderr and the exit code: 2 for bad
// input (UsageError), 1 for a database or any other error; else the command's own code.
int exitCodeOf(const std::function<int()>& command);
