// dre sql --db DB [--param NAME=VALUE ...] [--xlsx FILE] STATEMENT
// Runs one statement of the module's dialect and prints its rows tab-separated under a header,
// or writes them as a workbook.

#include <QRegularExpression>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/SqlWorkbook.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

// A value that reads as a number is a float, one that reads as DD/MM/YYYY [HH:MM[:SS]] a
// date-time, anything else text.
pdb::ParamValue typedValue(const QString& text) {
    // A number is tried first, so "12" binds as a float and "1e3" as 1000. Date text never parses
    // as a double, so it falls through to the date pattern.
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok) return pdb::ParamValue::fromFloat(number);
    static const QRegularExpression date(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = date.match(text.trimmed());
    if (m.hasMatch()) {
        // The captures run day, month, year. Absent time groups are empty captures that toInt
        // turns into 0, so a date alone becomes 00:00:00.
        const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // Checked apart: a date-time made with an impossible time (25:00) silently takes 00:00.
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!date.isValid() || !time.isValid())
            throw UsageError(QStringLiteral("data inválida: %1").arg(text).toStdString());
        return pdb::ParamValue::fromDateTime(QDateTime(date, time));
    }
    return pdb::ParamValue::fromText(text);
}

QString cellText(const QVariant& v, pdb::FieldType type) {
    if (v.isNull()) return QString();
    // A value is shown as a date-time when the variant holds a QDateTime or when the column is
    // typed DateTime. In the second case the value is a day count that fromDayCount converts.
    if (v.typeId() == QMetaType::QDateTime || type == pdb::FieldType::DateTime) {
        const QDateTime dt =
            v.typeId() == QMetaType::QDateTime ? v.toDateTime() : pdb::fromDayCount(v.toDouble());
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // Fifteen significant digits, so stored doubles print without binary noise.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    return v.toString();
}

}  // namespace

int runSql(const QStringList& args) {
    const CommandLine cl(
        args, {QStringLiteral("db"), QStringLiteral("param"), QStringLiteral("xlsx")}, {});
    // The single positional argument is the statement itself.
    if (cl.positional().size() != 1)
        throw UsageError("uso: dre sql --db DB [--param NOME=VALOR ...] [--xlsx ARQUIVO] COMANDO");
    const QString statement = cl.positional().first();
    pdb::ParamMap params;
    for (const QString& p : cl.values(QStringLiteral("param"))) {
        // Also rejects an empty name: in "=5" the '=' sits at index 0.
        const int eq = p.indexOf(QLatin1Char('='));
        if (eq <= 0) throw UsageError(QStringLiteral("parâmetro sem '=': %1").arg(p).toStdString());
        QString name = p.left(eq).trimmed();
        // A leading colon is accepted, so ":id=5" is the same as "id=5".
        if (name.startsWith(QLatin1Char(':'))) name = name.mid(1);
        bool known = false;
        // The name must match one of the statement's parameters, ignoring case. It is stored
        // lower-cased, and a repeated --param overwrites the earlier value.
        for (const QString& n : pdb::parameterNames(statement))
            known = known || n.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            throw UsageError(
                QStringLiteral("o comando não tem o parâmetro :%1").arg(name).toStdString());
        params[name.toLower()] = typedValue(p.mid(eq + 1));
    }
    auto connection = pdb::Connection::open(databaseTarget(cl));
    if (cl.has(QStringLiteral("xlsx"))) {
        const QString file = cl.value(QStringLiteral("xlsx"));
        const int rows = writeStatementWorkbook(*connection, statement, params, file);
        // A workbook on standard output is all that goes there.
        if (file != QLatin1String("-"))
            QTextStream(stdout) << "Planilha gravada em " << file << " (" << rows << " linha(s))\n";
        return 0;
    }
    const pdb::ResultSet r = connection->execute(statement, params);
    QTextStream out(stdout);
    // A statement without columns returns no rows, so only its affected-row count is printed.
    if (r.columns.empty()) {
        out << r.rowsAffected << " linha(s) afetada(s)\n";
        return 0;
    }
    QStringList header;
    for (const auto& c : r.columns) header << c.name;
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const auto& row : r.rows) {
        QStringList cells;
        // Each cell is formatted by the type of its column at the same index.
        for (size_t i = 0; i < row.size(); ++i) cells << cellText(row[i], r.columns[i].type);
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}
