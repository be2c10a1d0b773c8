/*
 * Splits a subcommand's arguments into positional words, flags and possibly repeated valued
 * options, and rejects any other "--" word as a UsageError. The helpers read the shared --db and
 * --language options, and exitCodeOf maps what a command throws to an exit code and a line on
 * stderr.
 */
#include "app/CommandLine.h"

#include <QTextStream>

#include "host/ModuleSettings.h"
#include "platform/db/DbError.h"

CommandLine::CommandLine(const QStringList& args, const QStringList& valued,
                         const QStringList& flags) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Any word not starting with "--" is positional, including "-x" and a lone "-". A bare
        // "--" has the empty name, which matches no option and is thrown as unknown.
        if (!a.startsWith(QLatin1String("--"))) {
            positional_ << a;
            continue;
        }
        const QString name = a.mid(2);
        if (flags.contains(name)) {
            flags_ << name;
        } else if (valued.contains(name)) {
            if (i + 1 >= args.size())
                throw UsageError(
                    QStringLiteral("a opção %1 precisa de um valor").arg(a).toStdString());
            // The next word is taken as the value even when it starts with "--", so "--db --force"
            // stores "--force" as the database.
            values_[name] << args[++i];
        } else {
            throw UsageError(QStringLiteral("opção desconhecida: %1").arg(a).toStdString());
        }
    }
}

QString CommandLine::value(const QString& name, const QString& fallback) const {
    const QStringList v = values_.value(name);
    // A repeated option keeps every value in values(); here the last one wins.
    return v.isEmpty() ? fallback : v.last();
}

QString databaseTarget(const CommandLine& cl) {
    return cl.value(QStringLiteral("db"), host::defaultDemoTarget());
}

int languageOption(const CommandLine& cl) {
    bool ok = false;
    const int language = cl.value(QStringLiteral("language"), QStringLiteral("1")).toInt(&ok);
    if (!ok || language < 1 || language > 3)
        throw UsageError("--language: 1 (português), 2 (espanhol) ou 3 (inglês)");
    return language;
}

int exitCodeOf(const std::function<int()>& command) {
    QTextStream err(stderr);
    try {
        return command();
    } catch (const UsageError& e) {
        err << e.what() << '\n';
        return 2;
    } catch (const pdb::DbError& e) {
        err << e.message() << '\n';
        // The engine's own words, for whoever looks into the failure, on one line.
        if (!e.details().isEmpty())
            err << QString::fromUtf8("Detalhes técnicos: ") << e.details().simplified() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}
