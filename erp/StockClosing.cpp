#include "erp/StockClosing.h"

namespace erp {

namespace {

// Each engine's way to the first day of a date's month and of the month after, and from a
// month's first day to the next and the previous month's. SQLite keeps dates as day counts
// since 1899-12-30, which is Julian day 2415018.5.
struct MonthArithmetic {
    const char* monthStart;  // %1: a date expression
    const char* nextMonth;
    const char* monthAfter;  // %1: a month's first day
    const char* monthBefore;
};
const MonthArithmetic kPostgres{"date_trunc('month', %1)",
                                "(date_trunc('month', %1) + interval '1 month')",
                                "(%1 + interval '1 month')", "(%1 - interval '1 month')"};
const MonthArithmetic kSqlite{
    "(julianday(date(%1 + 2415018.5, 'start of month')) - 2415018.5)",
    "(julianday(date(%1 + 2415018.5, 'start of month', '+1 month')) - 2415018.5)",
    "(julianday(date(%1 + 2415018.5, '+1 month')) - 2415018.5)",
    "(julianday(date(%1 + 2415018.5, '-1 month')) - 2415018.5)"};

const MonthArithmetic& arithmetic(const pdb::Connection& c) {
    return c.engine() == pdb::Engine::SQLite ? kSqlite : kPostgres;
}

QString apply(const char* form, const QString& argument) {
    return QString::fromLatin1(form).arg(argument);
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
                     "excluded.quantidade, peso = excluded.peso, ultimo = excluded.ultimo"};
const Closing kCost{"fechamento_custo", "codigo_empresa", "custo_medio", "m.custo_medio",
                    "custo_medio = excluded.custo_medio, ultimo = excluded.ultimo"};
const Closing* const kClosings[] = {&kStock, &kCost};

// The whole closing from the ledger: per key and month that moved, the last movement's
// balances under the first day of the next month; then a copy of them under every month's
// first day up to the next month that moved; the key's last row marked as such.
QString closingInsert(const pdb::Connection& c, const Closing& closing) {
    const MonthArithmetic& month = arithmetic(c);
    const QString next = apply(month.nextMonth, QStringLiteral("m.data"));
    return QStringLiteral(
               "insert into norva_mat.%1 (mes, %2, codigo_material, %3, ultimo) "
               "with recursive proprio as (select mes, %2, codigo_material, %3, lead(mes) "
               "over (partition by %2, codigo_material order by mes) seguinte from (select %4 "
               "mes, m.%2, m.codigo_material, %5, row_number() over (partition by m.%2, "
               "m.codigo_material, %4 order by m.data desc, m.sequencial_movimento desc) n from "
               "norva_mat.movimento_estoque m) x where n = 1), "
               "meses as (select mes, %2, codigo_material, %3, seguinte from proprio union all "
               "select %6, %2, codigo_material, %3, seguinte from meses where %6 < seguinte) "
               "select mes, %2, codigo_material, %3, case when seguinte is null then 1 else 0 "
               "end from meses")
        .arg(QLatin1String(closing.table), QLatin1String(closing.key),
             QLatin1String(closing.columns), next, QLatin1String(closing.balances),
             apply(month.monthAfter, QStringLiteral("mes")));
}

// The trigger's work for the movement row `row` (new or old) of a closing. The movement
// changes the balance under its next month's first day N and under every month after it up to
// the first day of the month of the key's next movement, all of which carry the balance before
// N; no other balance. When it is the key's latest movement, the rows from the month after the
// key's previous moved month up to N come into being or go (the key's row range grows or
// shrinks at its end) and the last row's mark moves. So the rows from lo to hi are set from the
// ledger (updated in place), and, after a movement removed (an old row), those left outside
// the key's range are removed: before its first movement's month or after its last's.
// prefix qualifies the tables (a SQLite trigger names those of its own schema unqualified).
QStringList closingOfMonth(const pdb::Connection& c, const QString& prefix, const QString& row) {
    const MonthArithmetic& month = arithmetic(c);
    const QString data = row + QStringLiteral(".data");
    const QString n = apply(month.nextMonth, data);
    const QString ledger = prefix + QStringLiteral("movimento_estoque");
    QStringList statements;
    for (const Closing* closing : kClosings) {
        const QString key = QLatin1String(closing->key);
        const QString table = prefix + QLatin1String(closing->table);
        // The key's movements a.
        const QString ofKey =
            QStringLiteral(
                "from %1 a where a.%2 = %3.%2 and a.codigo_material = %3.codigo_material")
                .arg(ledger, key, row);
        const QString previous = QStringLiteral("(select max(a.data) %1 and a.data < %2)")
                                     .arg(ofKey, apply(month.monthStart, data));
        const QString following =
            QStringLiteral("(select min(a.data) %1 and a.data >= %2)").arg(ofKey, n);
        const QString lo = QStringLiteral("case when %1 is null then coalesce(%2, %3) else %3 end")
                               .arg(following, apply(month.nextMonth, previous), n);
        const QString hi =
            QStringLiteral("coalesce(%1, %2)").arg(apply(month.monthStart, following), n);
        // A row under mes exists when the key moved before mes and in mes's month before or
        // after it; it is the last when nothing moved from mes on.
        const QString movedBefore = QStringLiteral("exists (select 1 %1 and a.data < %2)");
        const QString movedSince = QStringLiteral("exists (select 1 %1 and a.data >= %2)");
        statements << QStringLiteral(
                          "insert into %1 (mes, %2, codigo_material, %3, ultimo) "
                          "with recursive meses (mes, ate) as (select %4, %5 union all select "
                          "%6, ate from meses where mes < ate) "
                          "select x.mes, m.%2, m.codigo_material, %7, case when %8 then 0 else 1 "
                          "end from (select meses.mes, (select a.sequencial_movimento %9 and "
                          "a.data < meses.mes order by a.data desc, a.sequencial_movimento desc "
                          "limit 1) sequencial from meses) x join %10 m on "
                          "m.sequencial_movimento = x.sequencial where %11 "
                          "on conflict (%2, codigo_material, mes) do update set %12")
                          .arg(table, key, QLatin1String(closing->columns), lo, hi,
                               apply(month.monthAfter, QStringLiteral("mes")),
                               QLatin1String(closing->balances),
                               movedSince.arg(ofKey, QStringLiteral("x.mes")), ofKey)
                          .arg(ledger,
                               movedSince.arg(ofKey,
                                              apply(month.monthBefore, QStringLiteral("x.mes"))),
                               QLatin1String(closing->overwrite));
        if (row == QLatin1String("old"))
            statements << QStringLiteral(
                              "delete from %1 where %2 = old.%2 and codigo_material = "
                              "old.codigo_material and mes >= %3 and mes <= %4 and (not %5 or "
                              "not %6)")
                              .arg(table, key, lo, hi,
                                   movedBefore.arg(ofKey, QStringLiteral("mes")),
                                   movedSince.arg(ofKey,
                                                  apply(month.monthBefore, QStringLiteral("mes"))));
    }
    return statements;
}

// The columns whose change moves a movement's balance to another key or month, or changes it.
const char* const kBalanceColumns =
    "sequencial_movimento, codigo_empresa, codigo_almoxarifado, codigo_material, data, "
    "saldo_quantidade, saldo_peso, custo_medio";

}  // namespace

void buildStockClosing(pdb::Connection& c) {
    for (const Closing* closing : kClosings) c.executeNative(closingInsert(c, *closing), {});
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
