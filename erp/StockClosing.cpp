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

// One of the two closings: its table, the key that with the material names a balance, and the
// balance columns it copies from the movement.
struct Closing {
    const char* table;
    const char* key;
    const char* columns;    // of the closing, after mes, the key and the material
    const char* balances;   // of the movement m, in the same order
    const char* overwrite;  // the columns an upsert replaces
};
const Closing kStock{"fechamento_estoque", "codigo_almoxarifado",
                     "codigo_empresa, quantidade, peso",
                     "m.codigo_empresa, m.saldo_quantidade quantidade, m.saldo_peso peso",
                     "codigo_empresa = excluded.codigo_empresa, quantidade = "
                     "excluded.quantidade, peso = excluded.peso"};
const Closing kCost{"fechamento_custo", "codigo_empresa", "custo_medio", "m.custo_medio",
                    "custo_medio = excluded.custo_medio"};
const Closing* const kClosings[] = {&kStock, &kCost};

// The closings of the movements that pass filter: per key and month, the last movement's
// balances under the first day of the next month.
QString closingInsert(const pdb::Connection& c, const Closing& closing, const QString& filter) {
    const QString next = QString::fromLatin1(arithmetic(c).nextMonth).arg(QStringLiteral("m.data"));
    const QString key = QLatin1String(closing.key);
    return QStringLiteral(
               "insert into norva_mat.%1 (mes, %2, codigo_material, %3) select mes, %2, "
               "codigo_material, %3 from (select %4 mes, m.%2, m.codigo_material, %5, "
               "row_number() over (partition by m.%2, m.codigo_material, %4 order by m.data "
               "desc, m.sequencial_movimento desc) n from norva_mat.movimento_estoque m where "
               "%6) x where n = 1")
        .arg(QLatin1String(closing.table), key, QLatin1String(closing.columns), next,
             QLatin1String(closing.balances), filter);
}

// The trigger's work for the movement row `row` (new or old): the closing of its key and month,
// and only that one, set from the ledger. Later months are untouched: a month that moved has
// its own row, and one that did not takes the latest row before it. The row is updated in
// place when the month still moved, and removed when no movement of the key is left in it
// (which can only follow an old row, one changed or deleted). prefix qualifies the tables (a
// SQLite trigger names those of its own schema unqualified).
QStringList closingOfMonth(const pdb::Connection& c, const QString& prefix, const QString& row) {
    const bool mayEmptyTheMonth = row == QLatin1String("old");
    const MonthArithmetic& month = arithmetic(c);
    const QString start = QString::fromLatin1(month.monthStart).arg(row + QStringLiteral(".data"));
    const QString next = QString::fromLatin1(month.nextMonth).arg(row + QStringLiteral(".data"));
    QStringList statements;
    for (const Closing* closing : kClosings) {
        const QString key = QLatin1String(closing->key);
        const QString sameKey =
            QStringLiteral("%1 = %2.%1 and codigo_material = %2.codigo_material").arg(key, row);
        const QString movedInMonth =
            QStringLiteral(
                "m.%1 = %2.%1 and m.codigo_material = %2.codigo_material and m.data >= "
                "%3 and m.data < %4")
                .arg(key, row, start, next);
        statements << QStringLiteral(
                          "insert into %1%2 (mes, %3, codigo_material, %4) select %5, m.%3, "
                          "m.codigo_material, %6 from %1movimento_estoque m where %7 order by "
                          "m.data desc, m.sequencial_movimento desc limit 1 on conflict (%3, "
                          "codigo_material, mes) do update set %8")
                          .arg(prefix, QLatin1String(closing->table), key,
                               QLatin1String(closing->columns), next,
                               QLatin1String(closing->balances), movedInMonth,
                               QLatin1String(closing->overwrite));
        if (mayEmptyTheMonth)
            statements << QStringLiteral(
                              "delete from %1%2 where %3 and mes = %4 and not exists (select 1 "
                              "from %1movimento_estoque m where %5)")
                              .arg(prefix, QLatin1String(closing->table), sameKey, next,
                                   movedInMonth);
    }
    return statements;
}

// The columns whose change moves a movement's balance to another key or month, or changes it.
const char* const kBalanceColumns =
    "sequencial_movimento, codigo_empresa, codigo_almoxarifado, codigo_material, data, "
    "saldo_quantidade, saldo_peso, custo_medio";

}  // namespace

void buildStockClosing(pdb::Connection& c) {
    for (const Closing* closing : kClosings)
        c.executeNative(closingInsert(c, *closing, QStringLiteral("1 = 1")), {});
}

void installStockClosingTrigger(pdb::Connection& c) {
    const auto join = [](const QStringList& statements) {
        return statements.join(QStringLiteral("; ")) + QStringLiteral(";");
    };
    if (c.engine() == pdb::Engine::SQLite) {
        const QString fresh = join(closingOfMonth(c, QString(), QStringLiteral("new")));
        const QString former = join(closingOfMonth(c, QString(), QStringLiteral("old")));
        const QString head =
            QStringLiteral("create trigger norva_mat.movimento_estoque_fechamento_");
        c.executeNative(head + QStringLiteral("insere after insert on movimento_estoque begin ") +
                            fresh + QStringLiteral(" end"),
                        {});
        c.executeNative(head +
                            QStringLiteral("altera after update of %1 on movimento_estoque "
                                           "begin ")
                                .arg(QLatin1String(kBalanceColumns)) +
                            former + u' ' + fresh + QStringLiteral(" end"),
                        {});
        c.executeNative(head + QStringLiteral("exclui after delete on movimento_estoque begin ") +
                            former + QStringLiteral(" end"),
                        {});
        return;
    }
    const QString prefix = QStringLiteral("norva_mat.");
    c.executeNative(
        QStringLiteral("create or replace function norva_mat.movimento_estoque_fechamento() "
                       "returns trigger language plpgsql as $$ begin "
                       "if tg_op in ('UPDATE', 'DELETE') then ") +
            join(closingOfMonth(c, prefix, QStringLiteral("old"))) +
            QStringLiteral(" end if; if tg_op in ('INSERT', 'UPDATE') then ") +
            join(closingOfMonth(c, prefix, QStringLiteral("new"))) +
            QStringLiteral(" end if; return null; end $$"),
        {});
    c.executeNative(QStringLiteral("create trigger movimento_estoque_fechamento after insert or "
                                   "delete or update of %1 on norva_mat.movimento_estoque for "
                                   "each row execute function "
                                   "norva_mat.movimento_estoque_fechamento()")
                        .arg(QLatin1String(kBalanceColumns)),
                    {});
}

void dropStockClosingTrigger(pdb::Connection& c) {
    if (c.engine() == pdb::Engine::SQLite) {
        for (const char* op : {"insere", "altera", "exclui"})
            c.executeNative(QStringLiteral("drop trigger norva_mat.movimento_estoque_fechamento_") +
                                QLatin1String(op),
                            {});
        return;
    }
    c.executeNative(QStringLiteral("drop trigger movimento_estoque_fechamento on "
                                   "norva_mat.movimento_estoque"),
                    {});
}

}  // namespace erp
