#include "erp/StockClosing.h"

namespace erp {

namespace {

// Each engine's way to the first day of a date's month and of the month after. SQLite keeps
// dates as day counts since 1899-12-30, which is Julian day 2415018.5.
struct MonthArithmetic {
    const char* monthStart;  // %1: a date expression
    const char* nextMonth;
};
const MonthArithmetic kPostgres{"date_trunc('month', %1)",
                                "(date_trunc('month', %1) + interval '1 month')"};
const MonthArithmetic kSqlite{
    "(julianday(date(%1 + 2415018.5, 'start of month')) - 2415018.5)",
    "(julianday(date(%1 + 2415018.5, 'start of month', '+1 month')) - 2415018.5)"};

const MonthArithmetic& arithmetic(const pdb::Connection& c) {
    return c.engine() == pdb::Engine::SQLite ? kSqlite : kPostgres;
}

// The closings of the movements that pass filter: per key and month, the last movement's
// balances under the first day of the next month. prefix qualifies the tables (a SQLite trigger
// names those of its own schema unqualified).
QString closingInsert(const pdb::Connection& c, const QString& prefix, const QString& filter,
                      bool cost) {
    const QString next = QString::fromLatin1(arithmetic(c).nextMonth).arg(QStringLiteral("m.data"));
    const QString key = cost ? QStringLiteral("m.codigo_empresa, m.codigo_material")
                             : QStringLiteral("m.codigo_almoxarifado, m.codigo_material");
    const QString columns =
        cost ? QStringLiteral("codigo_empresa, codigo_material, custo_medio")
             : QStringLiteral(
                   "codigo_almoxarifado, codigo_material, codigo_empresa, quantidade, "
                   "peso");
    const QString values =
        cost ? QStringLiteral("m.codigo_empresa, m.codigo_material, m.custo_medio")
             : QStringLiteral(
                   "m.codigo_almoxarifado, m.codigo_material, m.codigo_empresa, "
                   "m.saldo_quantidade quantidade, m.saldo_peso peso");
    return QStringLiteral(
               "insert into %1%2 (mes, %3) select mes, %3 from (select %4 mes, %5, "
               "row_number() over (partition by %6, %4 order by m.data desc, "
               "m.sequencial_movimento desc) n from %1movimento_estoque m where %7) x "
               "where n = 1")
        .arg(prefix,
             cost ? QStringLiteral("fechamento_custo") : QStringLiteral("fechamento_estoque"),
             columns, next, values, key, filter);
}

// The trigger's work for the movement `new`: the closings after its month, recomputed.
QStringList triggerStatements(const pdb::Connection& c, const QString& prefix) {
    const QString start =
        QString::fromLatin1(arithmetic(c).monthStart).arg(QStringLiteral("new.data"));
    const auto same = [](const char* alias) {
        return std::pair(QStringLiteral("%1codigo_almoxarifado = new.codigo_almoxarifado and "
                                        "%1codigo_material = new.codigo_material")
                             .arg(QLatin1String(alias)),
                         QStringLiteral("%1codigo_empresa = new.codigo_empresa and "
                                        "%1codigo_material = new.codigo_material")
                             .arg(QLatin1String(alias)));
    };
    const auto [pair, companyMaterial] = same("");
    const auto [movedPair, movedCompanyMaterial] = same("m.");
    const QString fromMonth = QStringLiteral(" and m.data >= ") + start;
    return {QStringLiteral("delete from %1fechamento_estoque where %2 and mes > new.data")
                .arg(prefix, pair),
            closingInsert(c, prefix, movedPair + fromMonth, false),
            QStringLiteral("delete from %1fechamento_custo where %2 and mes > new.data")
                .arg(prefix, companyMaterial),
            closingInsert(c, prefix, movedCompanyMaterial + fromMonth, true)};
}

}  // namespace

void buildStockClosing(pdb::Connection& c) {
    const QString prefix = QStringLiteral("norva_mat.");
    for (const bool cost : {false, true})
        c.executeNative(closingInsert(c, prefix, QStringLiteral("1 = 1"), cost), {});
}

void installStockClosingTrigger(pdb::Connection& c) {
    if (c.engine() == pdb::Engine::SQLite) {
        c.executeNative(QStringLiteral("create trigger norva_mat.movimento_estoque_fechamento "
                                       "after insert on movimento_estoque begin ") +
                            triggerStatements(c, QString()).join(QStringLiteral("; ")) +
                            QStringLiteral("; end"),
                        {});
        return;
    }
    c.executeNative(
        QStringLiteral("create or replace function norva_mat.movimento_estoque_fechamento() "
                       "returns trigger language plpgsql as $$ begin ") +
            triggerStatements(c, QStringLiteral("norva_mat.")).join(QStringLiteral("; ")) +
            QStringLiteral("; return null; end $$"),
        {});
    c.executeNative(QStringLiteral("create trigger movimento_estoque_fechamento after insert on "
                                   "norva_mat.movimento_estoque for each row execute function "
                                   "norva_mat.movimento_estoque_fechamento()"),
                    {});
}

void dropStockClosingTrigger(pdb::Connection& c) {
    if (c.engine() == pdb::Engine::SQLite)
        c.executeNative(QStringLiteral("drop trigger norva_mat.movimento_estoque_fechamento"), {});
    else
        c.executeNative(QStringLiteral("drop trigger movimento_estoque_fechamento on "
                                       "norva_mat.movimento_estoque"),
                        {});
}

}  // namespace erp
