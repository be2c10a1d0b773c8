#include "report/IncomeStatementSql.h"

#include <QStringList>

namespace report {

RunCutoff runCutoff(int number) {
    const QString ate = number == 1 ? QStringLiteral("(trunc(to_date(:data_inicial)-1)+1)")
                                    : QStringLiteral("(trunc(to_date(:data_final))+1)");
    return {number, ate,
            QStringLiteral("%1 - (to_number(to_char(%1, 'YYYYMMDD')) - to_number(to_char(%1, "
                           "'YYYYMM')) * 100) + 1")
                .arg(ate)};
}

QStringList closingAtCutoff() {
    return {QStringLiteral("f.mes = ct.desde"),
            QStringLiteral("f.ultimo = 1 and f.mes < ct.desde")};
}

QString runCutoffRows() {
    QStringList rows;
    for (const int n : kRunCutoffNumbers) {
        const RunCutoff c = runCutoff(n);
        rows << QStringLiteral("select %1 corte, %2 ate, %3 desde from norva.dual")
                    .arg(c.number)
                    .arg(c.ate, c.desde);
    }
    return u'(' + rows.join(QStringLiteral(" union ")) + u')';
}

const char* const kTitleNotCancelled = R"SQL(
                   and not exists (select 1
                                     from norva_fin.relacionamento_titulo_receber rtr
                                     join norva_mat.nota_saida ns
                                       on ns.sequencial_nota_saida = rtr.sequencial_nota_saida
                                    where rtr.sequencial_titulo_receber = t.sequencial_titulo_receber
                                      and ns.situacao in ('C','R')))SQL";

namespace {

// ---- Where a statement takes its period from ----------------------------------------------------
//
// A run reads one period, bound as :data_inicial, :data_final and :data_base. A pass reads
// several periods in one statement: they are the rows pr of a derived table of bound values
// (periodRows), every row read is joined to each period that holds it, and the rows are read
// once, limited to the span of all the periods (:pass_inicio to :pass_fim, base dates up to
// :pass_base), so the reading does not grow with the number of periods.

// A condition on the period, written with {inicio}, {fim} and {base} for its three dates.
QString periodTerms(QString condition, const char* inicio, const char* fim, const char* base) {
    return condition.replace(QLatin1String("{inicio}"), QLatin1String(inicio))
        .replace(QLatin1String("{fim}"), QLatin1String(fim))
        .replace(QLatin1String("{base}"), QLatin1String(base));
}

struct Scope {
    int periods = 0;  // 0: the run's own period
    int cutoffs = 0;  // the distinct stock cut-offs of a pass
    TitleReach titles = TitleReach::ByKey;

    bool pass() const { return periods > 0; }

    // The condition as the WHERE clause reads it: on the run's period; in a pass, on the span
    // of all the periods, so that the rows are read once through their date's index, and on
    // the period row pr that holds the row.
    QString where(const QString& condition) const {
        if (!pass()) return span(condition);
        return span(condition) + QStringLiteral("\n           and ") +
               periodTerms(condition, "pr.data_inicial", "pr.data_final", "pr.data_base");
    }
    // The condition on the run's period, or on the span of a pass's periods.
    QString span(const QString& condition) const {
        return pass() ? periodTerms(condition, ":pass_inicio", ":pass_fim", ":pass_base")
                      : periodTerms(condition, ":data_inicial", ":data_final", ":data_base");
    }
    // In a pass, the period rows pr, that where() matches with each row. A CROSS JOIN, because
    // SQLite then keeps the tables before it as the outer loops: the rows are read through the
    // span's index and each is matched with the periods, rather than read again for each period
    // (PostgreSQL and Oracle reorder it freely).
    QString join(const char* indent) const {
        if (!pass()) return {};
        return QStringLiteral("\n%1cross join %2 pr").arg(QLatin1String(indent), periodRows());
    }
    // The condition on the period of a row of alias, which carries its period's dates in a pass
    // (periodColumns).
    QString of(const QString& condition, const char* alias) const {
        if (!pass()) return where(condition);
        const QByteArray a(alias);
        return periodTerms(condition, a + ".data_inicial", a + ".data_final", a + ".data_base");
    }
    // The period number and dates as the first columns of alias's rows, in a pass.
    QString periodColumns(const char* alias) const {
        return pass() ? QStringLiteral("%1.periodo, %1.data_inicial, %1.data_final, %1.data_base, ")
                            .arg(QLatin1String(alias))
                      : QString();
    }
    // The statement's rows, one per period even where none of its rows is in the period, for
    // the one-row statements: in a pass the period rows pr outer-joined to the rows of alias,
    // whose sums each period groups.
    QString perPeriod() const {
        return pass() ? QStringLiteral("%1 pr\n  left join (").arg(periodRows())
                      : QStringLiteral("(");
    }
    QString perPeriodEnd(const char* alias) const {
        return pass() ? QStringLiteral(
                            ") %1 on %1.periodo = pr.periodo\n group by pr.periodo\n "
                            "order by pr.periodo")
                            .arg(QLatin1String(alias))
                      : QStringLiteral(") %1").arg(QLatin1String(alias));
    }
    // The period number as the first column of alias's rows, in a pass.
    QString column(const char* alias) const {
        return pass() ? QStringLiteral("%1.periodo, ").arg(QLatin1String(alias)) : QString();
    }

    // One row per period: its number, dates and base date.
    QString periodRows() const {
        return boundRows(periods,
                         "select %1 periodo, :inicio_%1 data_inicial, :fim_%1 data_final, "
                         ":base_%1 data_base from norva.dual");
    }
    // Two rows per period: its number, the number of one of its stock cut-offs, and whether
    // that is its opening (1, the day before it) or its closing (0, its last day).
    QString periodCutoffRows() const {
        return boundRows(
            periods,
            "select %1 periodo, :corte_inicial_%1 corte, 1 inicial from norva.dual "
            "union select %1 periodo, :corte_final_%1 corte, 0 inicial from norva.dual");
    }
    // One row per distinct stock cut-off: its number, the start of the next day E, and the
    // first day of E's month.
    QString cutoffRows() const {
        return boundRows(cutoffs, "select %1 corte, :ate_%1 ate, :desde_%1 desde from norva.dual");
    }

private:
    // The rows for 1 to n, each from row with %1 for its number, as a derived table. A UNION,
    // not a UNION ALL: SQLite would push a join with a UNION ALL into each of its rows, and
    // read the span's rows once per period.
    static QString boundRows(int n, const char* row) {
        QStringList rows;
        for (int i = 1; i <= n; ++i) rows << QString::fromLatin1(row).arg(i);
        return u'(' + rows.join(QStringLiteral(" union ")) + u')';
    }
};

// ---- Movement query ---------------------------------------------------------------------------
//
// No branch joins NORVA_VEN.PRODUTO: none of its columns reaches a figure, and a material with
// several product rows would be counted once per product row.

// Filters every branch applies to its material m and group g. The group type is decided per
// group: a group passes when one of its materials is of the chosen type, and then counts with
// all its materials; type 'T' passes every group without looking at them. The groups of the
// type are one set per statement: tested per row, SQLite read a group's materials again for
// every billing row and purchase item. "0 means all" is written as an alternative the planner
// can see through (the columns are never null).
const char* const kProductFilters = R"SQL(
   and (:tipo = 'T'
        or (g.codigo_grupo, g.codigo_familia) in
           (select vm.codigo_grupo, vm.codigo_familia
              from norva_mat.v_material vm
             where (:tipo = 'P' and vm.tipo_material = 'P')
                or (:tipo = 'M' and vm.tipo_material <> 'P')))
   and g.codigo_grupo not in (select numero from norva.clausula_in c where c.chave = 3)
   and (nvl(:codigo_familia,0) = 0 or m.codigo_familia = :codigo_familia)
   and (nvl(:codigo_grupo,0) = 0 or m.codigo_grupo = :codigo_grupo))SQL";

// The listed warehouses of the chosen company.
const char* const kListedWarehouse = R"SQL(
         where al.codigo_almoxarifado in (select numero from norva.clausula_in c where c.chave = 1)
           and (nvl(:codigo_empresa,0) = 0 or al.codigo_empresa = :codigo_empresa))SQL";

// A balance column of a key at a cut-off (of number cut; 0: the one its rows are grouped by),
// from its rows of a balance union: the month's last movement (of kind `moved`) when there is
// one, else the closing's (of kind `closed`; null when the key has neither).
QString balanceAt(int cut, QChar moved, QChar closed, const char* column) {
    const QString at = cut ? QStringLiteral("r.corte = %1 and ").arg(cut) : QString();
    return QStringLiteral(
               "case when max(case when %1r.fonte = '%2' then 1 else 0 end) = 1"
               "\n                    then max(case when %1r.fonte = '%2' then r.%4 end)"
               "\n                    else max(case when %1r.fonte = '%3' then r.%4 end) end")
        .arg(at, moved, closed, QLatin1String(column));
}

// Quantity and weight of every record at a cut-off, named <what>_<suffix>.
QString quantityColumns(int cut, const char* suffix) {
    return QStringLiteral(R"SQL(
               %1 quantidade_%3,
               %2 peso_%3)SQL")
        .arg(balanceAt(cut, u'M', u'F', "quantidade"), balanceAt(cut, u'M', u'F', "peso"),
             QLatin1String(suffix));
}

// The average cost of every company and material at a cut-off, named custo_<suffix>.
QString costColumn(int cut, const char* suffix) {
    return QStringLiteral("\n               %1 custo_%2")
        .arg(balanceAt(cut, u'K', u'C', "custo_medio"), QLatin1String(suffix));
}

// The stock at the end of the day of each cut-off row ct (corte, the next day's start E as
// ate, the first day of E's month as desde), as two unions of rows, each row with its cut-off's
// number. The listed records' quantities and weights (recordBalanceRows): in a pass, every
// listed record (kind R, so that each has a row at every cut-off; its numbers are never read);
// the monthly closings under E's month, read by equality on the month, or the last row of a key
// that closed before it (kind F); the last movement of the pair from the first day of E's month
// to E (kind M). The average costs of the listed warehouses' companies (companyCostRows), per
// company and material, which every listed record of the pair takes: the company's closing
// (kind C) and its last movement in that range (kind K). A movement before that day ends a
// month that closed at or before E, so the closing holds it; when E is a month's first day no
// movement is read at all. The costs are grouped per company, not spread over its records
// first: spread, they doubled the rows every record grouped (the stock branch, SQLite 79 -> 56
// ms for a month at scale 100, PostgreSQL 102 -> 62).
//
// The cut-off rows are the outer loop of every reading, and each reading goes through an
// index by equality or by a range bound by the cut-off: the closings through their (mes, ...)
// and (ultimo, mes, ...) indexes, which hold every column read, the movements through (key,
// data). No plan has to guess the size of a sub-result, so the engine cannot pick a scan of
// one per record, with or without statistics.
class BalanceReading {
public:
    explicit BalanceReading(const Scope& scope) : scope(scope) {}

    // The records' quantities and weights grouped per record, and the costs per company and
    // material (in a pass, also per cut-off): a run's columns per cut-off, <what>_inicial and
    // <what>_final; a pass's one set, <what>_saldo and custo_medio.
    QString recordBalances() const {
        return grouped("codigo_almoxarifado",
                       scope.pass()
                           ? quantityColumns(0, "saldo")
                           : quantityColumns(1, "inicial") + u',' + quantityColumns(2, "final"),
                       recordBalanceRows());
    }
    QString companyCosts() const {
        return grouped("codigo_empresa",
                       scope.pass() ? costColumn(0, "medio")
                                    : costColumn(1, "inicial") + u',' + costColumn(2, "final"),
                       companyCostRows());
    }

private:
    const Scope& scope;

    QString recordBalanceRows() const {
        QStringList rows;
        // A pass groups the rows by cut-off and record, and each of its periods needs its groups
        // at both cut-offs; a run joins its records to their balances.
        if (scope.pass())
            rows << QStringLiteral(R"SQL(
        select ct.corte, al.codigo_almoxarifado, es.codigo_material, 'R' fonte,
               0 quantidade, 0 peso
          from %1norva_mat.almoxarifado al
          join norva_mat.estoque es
            on es.codigo_almoxarifado = al.codigo_almoxarifado)SQL")
                            .arg(cutoffs()) +
                        QString::fromUtf8(kListedWarehouse);
        // A closing's row under E's month, or its last row when that closed an earlier month:
        // two ranges of its indexes, the month's by the listed warehouses.
        for (const QString& row : closingAtCutoff())
            rows << QStringLiteral(R"SQL(
        select ct.corte, f.codigo_almoxarifado, f.codigo_material, 'F' fonte,
               f.quantidade, f.peso
          from %1norva_mat.fechamento_estoque f
         where %2
           and f.codigo_almoxarifado in (%3))SQL")
                        .arg(cutoffs(), row, listed());
        for (const QString& moves :
             lastMoves("codigo_almoxarifado", "mv.saldo_quantidade, mv.saldo_peso", QString(),
                       QStringLiteral("mv.codigo_almoxarifado in (%1)").arg(listed())))
            rows << QStringLiteral(R"SQL(
        select x.corte, x.codigo_almoxarifado, x.codigo_material, 'M' fonte,
               x.saldo_quantidade, x.saldo_peso)SQL") +
                        moves + QStringLiteral("\n         where x.n <= 1");
        return rows.join(QStringLiteral("\n        union all"));
    }

    QString companyCostRows() const {
        QStringList rows;
        for (const QString& row : closingAtCutoff())
            rows << QStringLiteral(R"SQL(
        select ct.corte, f.codigo_empresa, f.codigo_material, 'C' fonte, f.custo_medio
          from %1norva_mat.fechamento_custo f
         where %2
           and f.codigo_empresa in (%3))SQL")
                        .arg(cutoffs(), row, listedCompanies());
        for (const QString& moves : lastMoves(
                 "codigo_empresa", "mv.custo_medio",
                 QStringLiteral("(%1) e\n                 cross join ").arg(listedCompanies()),
                 QStringLiteral("mv.codigo_empresa = e.codigo_empresa")))
            rows << QStringLiteral(R"SQL(
        select x.corte, x.codigo_empresa, x.codigo_material, 'K' fonte, x.custo_medio)SQL") +
                        moves + QStringLiteral("\n         where x.n <= 1");
        return rows.join(QStringLiteral("\n        union all"));
    }

    QString grouped(const char* key, const QString& columns, const QString& rows) const {
        const QString keys =
            QStringLiteral("%1r.%2, r.codigo_material")
                .arg(scope.pass() ? QStringLiteral("r.corte, ") : QString(), QLatin1String(key));
        return QStringLiteral(
                   "(select %1,%2\n                  from (%3) r\n                 group by %1)")
            .arg(keys, columns, rows);
    }

    QString cutoffs() const {
        return QStringLiteral("%1 ct\n                 cross join ")
            .arg(scope.pass() ? scope.cutoffRows() : runCutoffRows());
    }
    static QString listed() {
        return QStringLiteral("select numero from norva.clausula_in c where c.chave = 1");
    }
    static QString listedCompanies() {
        return QStringLiteral(
                   "select distinct a2.codigo_empresa from norva_mat.almoxarifado a2 "
                   "where a2.codigo_almoxarifado in (%1)")
            .arg(listed());
    }
    // The last movement of each key in [desde, ate): the month's movements of the listed
    // warehouses, or of their companies, read through the (key, date) index, by equality on the
    // key (a list of companies lets SQLite skip through the (company, material) index instead,
    // seeking every material even when the range is empty). The first row of each key is asked
    // as n <= 1: PostgreSQL's guess for n = 1 is a handful of rows. A pass reads them for its
    // cut-off rows, within the span of their ranges (empty when every cut-off is a month's first
    // day); a run for each of its two cut-offs, its range written out, because PostgreSQL reads
    // a range bound by another table's rows as a filter over all the listed warehouses'
    // movements.
    QStringList lastMoves(const char* key, const char* balances, const QString& keysFrom,
                          const QString& keys) const {
        const QString move = QStringLiteral(R"SQL(
          from (select %1 corte, mv.%2, mv.codigo_material, %3,
                       row_number() over (partition by %9mv.%2, mv.codigo_material
                                          order by mv.data desc, mv.sequencial_movimento desc) n
                  from %4norva_mat.movimento_estoque mv
                 where %5
                   and mv.data >= %6 and mv.data < %7%8) x)SQL");
        const QString k = QLatin1String(key), b = QLatin1String(balances);
        if (scope.pass())
            return {move.arg(QStringLiteral("ct.corte"), k, b, cutoffs() + keysFrom, keys,
                             QStringLiteral("ct.desde"), QStringLiteral("ct.ate"),
                             QStringLiteral("\n                   and mv.data >= :pass_desde and "
                                            "mv.data < :pass_ate"),
                             QStringLiteral("ct.corte, "))};
        QStringList moves;
        for (const int n : kRunCutoffNumbers) {
            const RunCutoff c = runCutoff(n);
            moves << move.arg(QString::number(c.number), k, b, keysFrom, keys, c.desde, c.ate,
                              QString(), QString());
        }
        return moves;
    }
};

// Quantity, weight and value of a stock record s, at its company's and material's cost cm, at a
// cut-off, named <what>_estoque_<suffix>.
QString stockColumns(const char* suffix) {
    return QStringLiteral(R"SQL(
               s.quantidade_%1 quantidade_estoque_%1,
               nvl(s.peso_%1, 0) peso_estoque_%1,
               round(nvl(cm.custo_%1 * s.peso_%1, 0), 6) valor_estoque_%1)SQL")
        .arg(QLatin1String(suffix));
}

// A stock record's family and group, joined to its material m, and the filters every stock
// branch applies: the listed warehouses, no direct-use material, the chosen products.
QString listedRecordGroups() {
    return QStringLiteral(R"SQL(
          join norva_mat.familia f on f.codigo_familia = m.codigo_familia
          join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo
                                and g.codigo_familia = m.codigo_familia)SQL") +
           QString::fromUtf8(kListedWarehouse) +
           QStringLiteral("\n           and m.aplicacao_direta <> 1") +
           QString::fromUtf8(kProductFilters);
}

// Stock of the listed warehouses on the day before the period and on its last day, one row per
// stock record (a record without closing or movement has no balance), in no particular order:
// both engines sum each value's decimal figure exactly (PostgreSQL's numeric, our sum on
// SQLite), so a group's sums are the same in whatever order the engine joins the tables.
QString stockRecords() {
    const Scope run;
    const BalanceReading reading(run);
    return QStringLiteral(R"SQL(
        select g.codigo_grupo, g.nome nome_grupo, g.codigo_familia,
               al.codigo_almoxarifado, es.codigo_material,)SQL") +
           stockColumns("inicial") + QStringLiteral(",") + stockColumns("final") +
           QStringLiteral(R"SQL(
          from norva_mat.almoxarifado al
          join norva_mat.estoque es on es.codigo_almoxarifado = al.codigo_almoxarifado
          left join )SQL") +
           reading.recordBalances() + QStringLiteral(R"SQL( s
            on s.codigo_almoxarifado = es.codigo_almoxarifado
           and s.codigo_material = es.codigo_material
          left join )SQL") +
           reading.companyCosts() + QStringLiteral(R"SQL( cm
            on cm.codigo_empresa = al.codigo_empresa
           and cm.codigo_material = es.codigo_material
          join norva_mat.material m on m.codigo_material = es.codigo_material)SQL") +
           listedRecordGroups();
}

const char* const kStockBranchHead = R"SQL(
select est.codigo_grupo, est.nome_grupo, est.codigo_familia,
       sum(est.quantidade_estoque_inicial) quantidade_estoque_inicial,
       sum(est.peso_estoque_inicial) peso_estoque_inicial,
       sum(est.valor_estoque_inicial) valor_estoque_inicial,
       0 compra_quantidade, 0 compra_peso, 0 compra_valor,
       0 venda_quantidade, 0 venda_peso, 0 venda_valor,
       sum(est.quantidade_estoque_final) quantidade_estoque_final,
       sum(est.peso_estoque_final) peso_estoque_final,
       sum(est.valor_estoque_final) valor_estoque_final
  from ()SQL";

const char* const kStockBranchTail = R"SQL() est
 group by est.codigo_grupo, est.nome_grupo, est.codigo_familia
having sum(est.quantidade_estoque_inicial) <> 0 or sum(est.peso_estoque_inicial) <> 0
    or sum(est.valor_estoque_inicial) <> 0 or sum(est.quantidade_estoque_final) <> 0
    or sum(est.peso_estoque_final) <> 0 or sum(est.valor_estoque_final) <> 0)SQL";

// The stock branch of a pass. The stock of each group is summed at every distinct cut-off once
// (a month's closing is the next month's opening), from the same values per record as a run's
// (stockColumns), and each period takes its group sums at its two cut-offs: the same values
// summed per group, so the same sums. Every listed record has a balance at every cut-off, so
// every group has a row at both cut-offs of each period.
QString passStockBranch(const Scope& scope) {
    const BalanceReading reading(scope);
    const auto at = [](int inicial, const char* column, const char* name) {
        return QStringLiteral("\n       max(case when u.inicial = %1 then gb.%2 end) %3")
            .arg(inicial)
            .arg(QLatin1String(column), QLatin1String(name));
    };
    const auto nonZero = [](int inicial, const char* column) {
        return QStringLiteral("max(case when u.inicial = %1 then gb.%2 end) <> 0")
            .arg(inicial)
            .arg(QLatin1String(column));
    };
    return QStringLiteral(
               "\nselect u.periodo, gb.codigo_grupo, gb.nome_grupo, gb.codigo_familia,") +
           at(1, "quantidade", "quantidade_estoque_inicial") + u',' +
           at(1, "peso", "peso_estoque_inicial") + u',' + at(1, "valor", "valor_estoque_inicial") +
           QStringLiteral(R"SQL(,
       0 compra_quantidade, 0 compra_peso, 0 compra_valor,
       0 venda_quantidade, 0 venda_peso, 0 venda_valor,)SQL") +
           at(0, "quantidade", "quantidade_estoque_final") + u',' +
           at(0, "peso", "peso_estoque_final") + u',' + at(0, "valor", "valor_estoque_final") +
           QStringLiteral("\n  from %1 u").arg(scope.periodCutoffRows()) + QStringLiteral(R"SQL(
  join (select est.corte, est.codigo_grupo, est.nome_grupo, est.codigo_familia,
               sum(est.quantidade) quantidade, sum(est.peso) peso, sum(est.valor) valor
          from (select b.corte, k.codigo_grupo, k.nome_grupo, k.codigo_familia,
                       b.quantidade_saldo quantidade, nvl(b.peso_saldo, 0) peso,
                       round(nvl(cm.custo_medio * b.peso_saldo, 0), 6) valor
                  from (select g.codigo_grupo, g.nome nome_grupo, g.codigo_familia,
                               al.codigo_empresa, al.codigo_almoxarifado, es.codigo_material
                          from norva_mat.almoxarifado al
                          join norva_mat.estoque es on es.codigo_almoxarifado = al.codigo_almoxarifado
                          join norva_mat.material m on m.codigo_material = es.codigo_material)SQL") +
           listedRecordGroups() + QStringLiteral(R"SQL() k
                  join )SQL") +
           reading.recordBalances() + QStringLiteral(R"SQL( b
                    on b.codigo_almoxarifado = k.codigo_almoxarifado
                   and b.codigo_material = k.codigo_material
                  left join )SQL") +
           reading.companyCosts() + QStringLiteral(R"SQL( cm
                    on cm.corte = b.corte
                   and cm.codigo_empresa = k.codigo_empresa
                   and cm.codigo_material = k.codigo_material) est
         group by est.corte, est.codigo_grupo, est.nome_grupo, est.codigo_familia) gb
    on gb.corte = u.corte
 group by u.periodo, gb.codigo_grupo, gb.nome_grupo, gb.codigo_familia
having )SQL") +
           QStringList{nonZero(1, "quantidade"), nonZero(1, "peso"), nonZero(1, "valor"),
                       nonZero(0, "quantidade"), nonZero(0, "peso"), nonZero(0, "valor")}
               .join(QStringLiteral("\n    or "));
}

// Finished entry invoices of the period, of the listed categories (all when none is listed: an
// alternative the engine decides once, not a list rebuilt for every invoice).
const char* const kPurchaseBranchHead = R"SQL(
select %1cp.codigo_grupo, cp.nome_grupo, cp.codigo_familia,
       0 quantidade_estoque_inicial, 0 peso_estoque_inicial, 0 valor_estoque_inicial,
       sum(cp.quantidade) compra_quantidade,
       sum(cp.peso) compra_peso,
       sum(cp.valor) compra_valor,
       0 venda_quantidade, 0 venda_peso, 0 venda_valor,
       0 quantidade_estoque_final, 0 peso_estoque_final, 0 valor_estoque_final
  from (select %2g.codigo_grupo, g.nome nome_grupo, f.codigo_familia,
               i.quantidade,
               NORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(
                   i.codigo_material, i.quantidade, i.unidade_entrada) peso,
               (nvl(i.valor_mercadoria,0) + nvl(i.valor_ipi,0) + nvl(i.valor_icms_st,0)
                + nvl(i.valor_frete,0) + nvl(i.despesas_acessorias,0))
               - (nvl(i.valor_desconto_item,0) + nvl(i.desconto_nota,0)) valor
          from norva_mat.nota_entrada n
          join norva_mat.categoria_nota_entrada c
            on c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
          join norva_mat.fornecedor fn on fn.codigo_fornecedor = n.codigo_fornecedor
          join norva_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada
          join norva_mat.material m on m.codigo_material = i.codigo_material
          join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo
                                and g.codigo_familia = m.codigo_familia
          join norva_mat.familia f on f.codigo_familia = m.codigo_familia%3
         where n.situacao = 'F'
           and %4
           and (nvl(:codigo_empresa,0) = 0 or n.codigo_empresa = :codigo_empresa)
           and (not exists (select 1 from norva.clausula_in c5 where c5.chave = 4)
                or n.sequencial_categoria_entrada in
                   (select numero from norva.clausula_in c4 where c4.chave = 4)))SQL";

const char* const kPurchaseBranchTail = R"SQL() cp
 group by %1cp.codigo_familia, cp.nome_grupo, cp.codigo_grupo
having sum(cp.quantidade) <> 0 or sum(cp.peso) <> 0 or sum(cp.valor) <> 0)SQL";

// The billing rows of the period, for the sales branch.
const char* const kSalesRows = R"SQL(
                  from norva_ven.v_relacao_faturamento rvf%1
                  join norva_mat.material m on m.codigo_material = rvf.codigo_material
                  join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo
                                        and g.codigo_familia = m.codigo_familia
                  left join norva_ven.categoria_pedido ct
                    on rvf.categoria_saida = ct.sequencial_categoria_pedido
                 where %2
                   and (nvl(:codigo_empresa,0) = 0 or rvf.codigo_empresa = :codigo_empresa))SQL";

// The gross value of any billing row; a null item value leaves the row's value null.
const char* const kSalesGrossValue =
    "rvf.valor_produto_item + nvl(rvf.valor_frete, 0) + (nvl(rvf.icms_st, 0) + "
    "nvl(rvf.valor_ipi, 0)) + nvl(rvf.despesas_acessorias, 0)";

// Which billing rows count as billed, and which are deducted (returns and bonus shipments).
const char* const kBilledRow =
    "rvf.operacao_categoria in ('V', 'R') and rvf.situacao_nota not in ('C','R')";
const char* const kDeductedRow =
    "(rvf.operacao_categoria like 'D' and (nvl(rvf.quantidade_devolvida, 0) <> 0 or "
    "nvl(rvf.peso_devolvido, 0) <> 0)) or rvf.operacao_categoria like 'B'";

// Net sales: billed rows less returns and bonus shipments ("Vendas de Bonificação"), each side
// summed per line; the deductions rounded to 3 decimals. Both sides are summed in one pass over
// the period's billing rows: a row adds to the side it belongs to, and a side without rows stays
// null, as if it had not been read. The sides were once summed per product and unit first; both
// engines add exactly, so the line sums are the same without that grouping of every billing row
// by six keys (SQLite 74 -> 49 ms for a month at scale 100, PostgreSQL 102 -> 46). Each row's
// product code is still read as a number, so that a code that is not one fails the statement as
// it did: its count is a column the HAVING reads, which no engine can leave uncomputed.
QString salesBranch(const Scope& scope) {
    const QString billed = QString::fromLatin1(kBilledRow);
    const QString deducted = QStringLiteral("(%1)").arg(QLatin1String(kDeductedRow));
    const auto side = [](const QString& condition, const QString& value, const char* name,
                         bool rounded = false) {
        return QStringLiteral(
                   "\n                       %4sum(case when %1\n"
                   "                                then %2 end)%5 %3")
            .arg(condition, value, QLatin1String(name),
                 rounded ? QStringLiteral("round(") : QString(),
                 rounded ? QStringLiteral(",3)") : QString());
    };
    const QString gross = QString::fromUtf8(kSalesGrossValue);
    const char* const period =
        "rvf.data_faturamento between trunc(to_date({inicio})) and trunc(to_date({fim}))+0.99999";
    const QString rows =
        QString::fromUtf8(kSalesRows).arg(scope.join("                  "), scope.where(period)) +
        QString::fromUtf8(kProductFilters);
    const QString byLine =
        QStringLiteral(
            "\n                select %1rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, "
            "g.nome nome_grupo,"
            "\n                       count(to_number(rvf.codigo_produto)) produtos,")
            .arg(scope.column("pr")) +
        side(billed,
             QStringLiteral("(case when ct.nota_complemento = 1 and nvl(rvf.quantidade_unitaria, "
                            "0) = 0 then 1 else nvl(rvf.quantidade_unitaria, 0) end)"),
             "quantidade") +
        u',' +
        side(billed,
             QStringLiteral("(case when ct.nota_complemento = 1 and nvl(rvf.quantidade_peso, 0) "
                            "= 0 then 1 else nvl(rvf.quantidade_peso, 0) end)"),
             "peso") +
        u',' + side(billed, gross, "venda_bruta") + u',' +
        side(deducted,
             QStringLiteral("(case when rvf.operacao_categoria like 'D' then "
                            "nvl(rvf.quantidade_devolvida, 0) else nvl(rvf.quantidade_unitaria, "
                            "0) end)"),
             "quantidade_deduzida", true) +
        u',' +
        side(deducted,
             QStringLiteral("(case when rvf.operacao_categoria like 'D' then "
                            "nvl(rvf.peso_devolvido, 0) else nvl(rvf.quantidade_peso, 0) end)"),
             "peso_deduzido", true) +
        u',' + side(deducted, gross, "venda_deduzida", true) + rows +
        QStringLiteral("\n                   and ((%1) or %2)")
            .arg(billed, QLatin1String(kDeductedRow)) +
        QStringLiteral(
            "\n                 group by %1rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, "
            "g.nome")
            .arg(scope.column("pr"));
    return QStringLiteral(R"SQL(
select %1v.codigo_grupo, v.nome_grupo, v.codigo_familia,
       0 quantidade_estoque_inicial, 0 peso_estoque_inicial, 0 valor_estoque_inicial,
       0 compra_quantidade, 0 compra_peso, 0 compra_valor,
       nvl(sum(v.quantidade),0) - nvl(sum(v.quantidade_deduzida),0) venda_quantidade,
       nvl(sum(v.peso),0) - nvl(sum(v.peso_deduzido),0) venda_peso,
       nvl(sum(v.venda_bruta),0) - nvl(sum(v.venda_deduzida),0) venda_valor,
       0 quantidade_estoque_final, 0 peso_estoque_final, 0 valor_estoque_final
  from ()SQL")
               .arg(scope.column("v")) +
           byLine +
           QStringLiteral(R"SQL() v
 group by %1v.codigo_grupo, v.nome_grupo, v.codigo_familia
having count(v.produtos) >= 0
   and (nvl(sum(v.quantidade),0) - nvl(sum(v.quantidade_deduzida),0) <> 0
        or nvl(sum(v.peso),0) - nvl(sum(v.peso_deduzido),0) <> 0
        or nvl(sum(v.venda_bruta),0) - nvl(sum(v.venda_deduzida),0) <> 0))SQL")
               .arg(scope.column("v"));
}

const char* const kMovementHead = R"SQL(select %1mov.codigo_grupo, mov.nome_grupo,
       mov.quantidade_estoque_inicial, mov.peso_estoque_inicial, mov.valor_estoque_inicial,
       mov.compra_quantidade, mov.compra_peso, mov.compra_valor,
       mov.venda_quantidade, mov.venda_peso, mov.venda_valor,
       mov.quantidade_estoque_final, mov.peso_estoque_final, mov.valor_estoque_final,
       sum(mov.venda_valor) over(%2) valor_total_venda,
       sum(mov.saldo) over(%2) saldo,
       sum(mov.venda_valor)over(%2)- sum(mov.saldo)over(%2)Lucro_Bruto
  from (select %3u.codigo_grupo, u.nome_grupo,
               sum(u.quantidade_estoque_inicial) quantidade_estoque_inicial,
               sum(u.peso_estoque_inicial) peso_estoque_inicial,
               sum(u.valor_estoque_inicial) valor_estoque_inicial,
               sum(u.compra_quantidade) compra_quantidade,
               sum(u.compra_peso) compra_peso,
               sum(u.compra_valor) compra_valor,
               sum(u.venda_quantidade) venda_quantidade,
               sum(u.venda_peso) venda_peso,
               sum(u.venda_valor) venda_valor,
               sum(u.quantidade_estoque_final) quantidade_estoque_final,
               sum(u.peso_estoque_final) peso_estoque_final,
               sum(u.valor_estoque_final) valor_estoque_final,
               sum(u.valor_estoque_inicial) + sum(u.compra_valor) - sum(u.valor_estoque_final) saldo
          from ()SQL";

const char* const kMovementTail = R"SQL() u
         group by %1u.codigo_grupo, u.nome_grupo) mov
 order by %2mov.codigo_grupo, mov.nome_grupo)SQL";

// ---- Receipts ---------------------------------------------------------------------------------
//
// The receipts and payments are read from the period's rows through their date's index. By key,
// each row's title is looked up in a correlated sub-query, which neither engine turns into a join
// that reads every title (such a join costs on PostgreSQL as the whole history grows, not as the
// period). Joined, the period's rows of every table are joined to the titles once.

// The receivable title t of the receipt r is of the company (and of the local company when one is
// chosen), of a known kind, and not linked to a cancelled or returned invoice. The kinds are a
// short list read once. In the look-up by key, a plain IN became a join that PostgreSQL read
// again for every receipt (70 of a month's 235 ms at scale 100); inside a CASE it stays one
// hashed list. Joined, the plain IN is a join of the kinds once, and the CASE would only hide
// its selectivity from the planner (a year's receipts 0.9 -> 1.3 s).
QString receivableTitleOfReceipt(TitleReach titles) {
    const QString known = QStringLiteral(
        "t.sequencial_especie_titulo in"
        "\n                   (select et.sequencial_especie_titulo from norva_fin.especie_titulo "
        "et)");
    return QStringLiteral(
               "t.sequencial_titulo_receber = r.sequencial_titulo_receber"
               "\n               and ") +
           (titles == TitleReach::ByKey ? QStringLiteral("case when %1 then 1 end = 1").arg(known)
                                        : known) +
           QStringLiteral(R"SQL(
               and (nvl(:codigo_empresa_local,0) = 0 or t.codigo_empresa_local = :codigo_empresa_local)
               and t.codigo_empresa = :codigo_empresa)SQL") +
           QString::fromUtf8(kTitleNotCancelled);
}

// One receipt r in the period and up to the base date; by key, only of a title of the figures.
QString receiptBranch(const QString& table, const QString& extraJoin, const Scope& scope) {
    const char* const period = "r.data <= {base}\n           and r.data between {inicio} and {fim}";
    const QString titleByKey = scope.titles == TitleReach::ByKey
                                   ? QStringLiteral(
                                         "\n           and (select t.sequencial_titulo_receber"
                                         "\n                  from norva_fin.titulo_receber t"
                                         "\n                 where ") +
                                         receivableTitleOfReceipt(scope.titles) +
                                         QStringLiteral(") is not null")
                                   : QString();
    return QStringLiteral(R"SQL(
        select %3r.sequencial_titulo_receber,
               nvl(r.acrescimo1,0) + nvl(r.acrescimo2,0) acrescimo,
               nvl(r.desconto1,0) + nvl(r.desconto2,0) desconto
          from %1 r%2%4
         where %5)SQL")
               .arg(table, extraJoin, scope.periodColumns("pr"), scope.join("          "),
                    scope.where(period)) +
           titleByKey;
}

// A receipt of the title t in the period whose discounts are the instruction's amount. A null
// part of the discount counts as 0, so a discount held whole in desconto1 matches. Compared at
// the columns' scale: a sum of binary floats (10.63 + 4.56) is not exactly 15.19.
QString matchingDiscount(const QString& table, const Scope& scope) {
    return QStringLiteral(R"SQL(
                               select 1 from %1 rr
                                where rr.sequencial_titulo_receber = t.sequencial_titulo_receber
                                  and %2
                                  and round(nvl(rr.desconto1,0) + nvl(rr.desconto2,0), 2)
                                      = round(nvl(to_number(i.complemento),0), 2))SQL")
        .arg(table, scope.of("rr.data between {inicio} and {fim}", "a"));
}

// Abatements granted up to the base date on the title of the row a: full abatements no receipt
// discount stands for, and partial abatements. Read per title, so the cost follows the titles
// received in the period, not the whole history of instructions. The title has passed the
// tests of receivableTitleOfReceipt with its receipts already.
QString abatementsOfTitle(const Scope& scope) {
    return QStringLiteral(R"SQL(
        select sum(nvl(to_number(i.complemento),0))
          from norva_fin.instrucao_titulo i
          join norva_fin.titulo_receber t
            on t.sequencial_titulo_receber = i.sequencial_titulo_receber
          join norva_fin.instrucao_cobranca ic
            on ic.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca
          join norva_fin.parametros p on p.codigo_empresa = t.codigo_empresa
         where i.sequencial_titulo_receber = a.sequencial_titulo_receber
           and %1
           and ic.devolucao = 0
           and ic.atualiza_titulo = 1
           and t.codigo_tipo_baixa is not null
           and t.data_baixa_perda is null
           and ((i.codigo_instrucao_cobranca in (p.instrucao_integral_deposito,
                                                 p.codigo_instrucao_integral)
                 and not exists ()SQL")
               .arg(scope.of("i.data <= {base}", "a")) +
           matchingDiscount(QStringLiteral("norva_fin.recebimento_titulo"), scope) +
           QStringLiteral("\n                               union all") +
           matchingDiscount(QStringLiteral("norva_fin.recebimento_titulo_cheque"), scope) +
           QStringLiteral("\n                               union all") +
           matchingDiscount(QStringLiteral("norva_fin.recebimento_fatura"), scope) +
           QStringLiteral(R"SQL())
             or (i.codigo_instrucao_cobranca not in (nvl(p.instrucao_integral_deposito,0),
                                                     nvl(p.codigo_instrucao_integral,0))
                 and ic.campo_modificacao = 'A')))SQL");
}

// ---- Payments ---------------------------------------------------------------------------------

// Filters of every payable title tit of the payment figures. The kinds are a short list read
// once.
const char* const kPayableTitle = R"SQL(
          from norva_fin.titulo_pagar tit%1
         where tit.sequencial_especie_titulo in
               (select et.sequencial_especie_titulo from norva_fin.especie_titulo et)
           and (nvl(:codigo_empresa_local,0) = 0 or tit.codigo_empresa_local = :codigo_empresa_local)
           and tit.sequencial_titulo_pagar > 0
           and tit.origem in ('M')
           and tit.situacao_aprovacao = 'A'
           and tit.codigo_empresa = :codigo_empresa)SQL";

QString payableTitle(const QString& extraJoin) {
    return QString::fromUtf8(kPayableTitle).arg(extraJoin);
}

// The payable title of the payment pag, looked up by its key, passes the filters of
// kPayableTitle.
QString payableTitleOfPayment() {
    return QStringLiteral("\n           and (select tit.sequencial_titulo_pagar") +
           payableTitle(QString()) +
           QStringLiteral(
               "\n           and tit.sequencial_titulo_pagar = "
               "pag.sequencial_titulo_pagar) is not null");
}

// ---- Expenses ---------------------------------------------------------------------------------

// The payments p of titles t split over the titles' cost allocations c, the title chosen by one
// date reference: one branch per reference, each able to read its own date's index (the
// creation date also as a plain range, the same days widened by one so that no time of day is
// lost). The payment date's branch reads the period's payments and their titles by key. The
// other references read the period's titles; by key, each title's payments are summed per
// allocation in a correlated sub-query, so that every engine reaches them by the title's key
// (joined, PostgreSQL reads every payment of the history to meet a month's titles). A payment
// counts only with a positive share, as a row of its own would, and the sums are exact, so a
// title's payments summed first add up to the same account totals. The rows come in the order of
// the payments and allocations, whichever branch and index give them.
QString expenseMovement(const QString& paymentTable, const QString& paymentKey,
                        const QString& extraFilter, const Scope& scope) {
    const QString share = QStringLiteral(
        "round(p.valor_liquido * (case when c.valor is null then 1"
        "\n                                                             else ((c.valor * 100) / "
        "t.valor) / 100 end), 2)");
    const QString titleFilters = QStringLiteral(R"SQL(
                           and t.situacao_aprovacao <> 'R'
                           and (nvl(:codigo_empresa_local,0) = 0 or t.codigo_empresa_local = :codigo_empresa_local)
                           and (nvl(:codigo_empresa,0) = 0 or t.codigo_empresa = :codigo_empresa))SQL");
    const char* const paid = "\n                           and p.data <= {base}";
    // A row per payment and allocation.
    const auto paymentRows = [&](const char* reference, const QString& condition) {
        return QStringLiteral(R"SQL(
                        select %4t.sequencial_titulo_pagar, t.codigo_empresa, c.codigo_empenho,
                               %6 valor,
                               p.data data_pagamento, p.%1 sequencial_pagamento,
                               c.sequencial_custo_titulo
                          from %2 p
                          join norva_fin.titulo_pagar t
                            on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
                          left join norva_fin.custo_titulo_pagar c
                            on c.sequencial_titulo_pagar = t.sequencial_titulo_pagar%5
                         where :tipo_data = '%7'
                           and %3)SQL")
                   .arg(paymentKey, paymentTable, scope.where(condition), scope.periodColumns("pr"),
                        scope.join("                          "), share, QLatin1String(reference)) +
               titleFilters + extraFilter;
    };
    // A row per title and allocation, its payments summed by the title's key.
    const auto titleSums = [&](const char* reference, const char* condition) {
        return QStringLiteral(R"SQL(
                        select %5t.sequencial_titulo_pagar, t.codigo_empresa, c.codigo_empenho,
                               (select sum(case when %7 > 0
                                                then %7 end)
                                  from %1 p
                                 where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                   and %8%4) valor,
                               null data_pagamento, null sequencial_pagamento,
                               c.sequencial_custo_titulo
                          from norva_fin.titulo_pagar t
                          left join norva_fin.custo_titulo_pagar c
                            on c.sequencial_titulo_pagar = t.sequencial_titulo_pagar%6
                         where :tipo_data = '%2'
                           and %3)SQL")
                   .arg(paymentTable, QLatin1String(reference), scope.where(condition), extraFilter,
                        scope.periodColumns("pr"), scope.join("                          "), share,
                        scope.of("p.data <= {base}", "pr")) +
               titleFilters;
    };
    const char* const titles[][2] = {
        {"V", "t.data_vencimento between {inicio} and {fim}"},
        {"E", "t.data_emissao between {inicio} and {fim}"},
        {"C",
         "t.data_criacao >= trunc({inicio})-1 and t.data_criacao < trunc({fim})+1"
         "\n                           and trunc(t.data_criacao) between {inicio} and "
         "{fim}"}};
    QStringList branches{paymentRows(
        "B", QStringLiteral("p.data between {inicio} and {fim}") + QLatin1String(paid))};
    for (const auto& [reference, condition] : titles)
        branches << (scope.titles == TitleReach::ByKey
                         ? titleSums(reference, condition)
                         : paymentRows(reference, QLatin1String(condition) + QLatin1String(paid)));
    return QStringLiteral(R"SQL(
                select * from (select x.* from ()SQL") +
           branches.join(QStringLiteral("\n                        union all")) +
           QStringLiteral(R"SQL() x
                 order by x.data_pagamento, x.sequencial_pagamento, x.sequencial_custo_titulo) y)SQL");
}

// The entry date of the invoices of alias in the period.
QString enteredInPeriod(const char* alias) {
    return QStringLiteral(
               "%1.data_entrada between trunc(to_date({inicio})) and trunc(to_date({fim}))+0.99999")
        .arg(QLatin1String(alias));
}

// By key, the purchase items are also kept within the lowest and highest key of the invoices
// entered in the period (or the pass's span), of any company or state, a range that holds every
// item the join keeps. Invoice keys follow their entry, so the range holds about the period's
// items, and PostgreSQL reads them through the items' invoice index instead of hashing every
// item of the history to meet a month's invoices (120 against 70 ms for a month at scale 100).
// The "+ 0" keeps it from finding the lowest key by walking the invoices' key index from the
// oldest invoice.
QString purchaseItemRange(const Scope& scope) {
    if (scope.titles != TitleReach::ByKey) return {};
    const QString invoiceKey =
        QStringLiteral(
            "(select %1(n2.sequencial_nota_entrada + 0) from norva_mat.nota_entrada n2"
            "\n                 where ") +
        scope.span(enteredInPeriod("n2")) + u')';
    return QStringLiteral("\n           and i.sequencial_nota_entrada between\n               ") +
           invoiceKey.arg(QLatin1String("min")) + QStringLiteral("\n           and ") +
           invoiceKey.arg(QLatin1String("max"));
}

// The movement query: its three branches summed per group (and per period, in a pass).
QString movement(const Scope& scope) {
    const QString periodOrder =
        scope.pass() ? QStringLiteral("partition by mov.periodo") : QString();
    return QString::fromUtf8(kMovementHead)
               .arg(scope.column("mov"), periodOrder, scope.column("u")) +
           (scope.pass() ? passStockBranch(scope)
                         : QString::fromUtf8(kStockBranchHead) + stockRecords() +
                               QString::fromUtf8(kStockBranchTail)) +
           QStringLiteral("\n        union all") +
           QString::fromUtf8(kPurchaseBranchHead)
               .arg(scope.column("cp"), scope.column("pr"), scope.join("          "),
                    scope.where(enteredInPeriod("n")) + purchaseItemRange(scope)) +
           QString::fromUtf8(kProductFilters) +
           QString::fromUtf8(kPurchaseBranchTail).arg(scope.column("cp")) +
           QStringLiteral("\n        union all") + salesBranch(scope) +
           QString::fromUtf8(kMovementTail).arg(scope.column("u"), scope.column("mov"));
}

}  // namespace

QString stockRecordsSql() {
    // Ordered for whoever lists the records. The stock branch only sums them per group: an order
    // there cost PostgreSQL a sort of every record (45 ms mid-month at scale 100).
    return stockRecords() +
           QStringLiteral("\n         order by al.codigo_almoxarifado, es.codigo_material");
}

QString relatorioSql(TitleReach titles) {
    return movement({.titles = titles});
}

QString relatorioSql(const PassShape& shape) {
    return movement({shape.periods, shape.cutoffs, shape.titles});
}

namespace {

// The title of the row a has instructions up to the base date. By key, each title is probed
// through the instructions' title index, so a short period does not read the instructions of the
// whole history (SQLite: 59 -> 54 ms for a month at scale 100). Joined, the titles with
// instructions are read once into a list: a probe for each title of a year cost SQLite 615 ->
// 855 ms.
QString titleHasInstructions(const Scope& scope) {
    const QString upToBase = scope.span(QStringLiteral("it.data <= {base}"));
    return scope.titles == TitleReach::ByKey
               ? QStringLiteral(R"SQL(exists (select 1 from norva_fin.instrucao_titulo it
                                  where it.sequencial_titulo_receber = a.sequencial_titulo_receber
                                    and %1))SQL")
                     .arg(upToBase)
               : QStringLiteral(R"SQL(a.sequencial_titulo_receber in
                         (select it.sequencial_titulo_receber from norva_fin.instrucao_titulo it
                           where %1))SQL")
                     .arg(upToBase);
}

QString receipts(const Scope& scope) {
    // Receipts are summed per title before the title's abatements are added, so a title's
    // abatement counts once however many receipts it has. Few titles have instructions: the
    // abatements are looked for only in theirs. In a pass, a title of several periods is a row
    // per period, with that period's dates.
    return QStringLiteral(R"SQL(select %1nvl(sum(a.acrescimo),0) ACRESCIMO,
       nvl(sum(a.desconto + nvl(a.abatimento,0)),0) DESCONTO
  from %2select %3a.sequencial_titulo_receber, a.acrescimo, a.desconto,
               case when %4
                    then ()SQL")
               .arg(scope.column("pr"), scope.perPeriod(), scope.column("a"),
                    titleHasInstructions(scope)) +
           abatementsOfTitle(scope) +
           QStringLiteral(R"SQL() end abatimento
          from (select %1r.sequencial_titulo_receber, sum(r.acrescimo) acrescimo,
                       sum(r.desconto) desconto
                  from ()SQL")
               .arg(scope.periodColumns("r")) +
           receiptBranch(QStringLiteral("norva_fin.recebimento_titulo"), QString(), scope) +
           QStringLiteral("\n        union all") +
           receiptBranch(QStringLiteral("norva_fin.recebimento_titulo_cheque"), QString(), scope) +
           QStringLiteral("\n        union all") +
           receiptBranch(
               QStringLiteral("norva_fin.recebimento_fatura"),
               QStringLiteral("\n          join norva_fin.tipo_baixa tb"
                              "\n            on tb.codigo_tipo_baixa = r.codigo_tipo_baixa"
                              "\n           and tb.tipo in ('D', 'F', 'N')"),
               scope) +
           QStringLiteral(") r") +
           (scope.titles == TitleReach::Joined
                ? QStringLiteral("\n                  join norva_fin.titulo_receber t"
                                 "\n                    on ") +
                      receivableTitleOfReceipt(scope.titles)
                : QString()) +
           QStringLiteral("\n                 group by %1r.sequencial_titulo_receber) a")
               .arg(scope.periodColumns("r")) +
           scope.perPeriodEnd("a");
}

QString payments(const Scope& scope) {
    const char* const paid =
        "pag.data <= {base}\n           and pag.data between {inicio} and {fim}";
    const char* const issued =
        "tit.data_emissao <= {base}\n           and tit.data_emissao between {inicio} and {fim}";
    const bool byKey = scope.titles == TitleReach::ByKey;
    // The payments of the period, read through their date's index; by key, only of a payable
    // title of the figures.
    const auto paymentsOf = [&](const char* table, const char* extraJoin, const char* filter) {
        return QStringLiteral(R"SQL(
        select %1%7trunc(nvl(pag.acrescimo1,0) + nvl(pag.acrescimo2,0), 2) acrescimo,
               trunc(nvl(pag.desconto1,0) + nvl(pag.desconto2,0), 2) desconto
          from %2 pag%3%4
         where %5%6)SQL")
                   .arg(scope.column("pr"), QLatin1String(table), QLatin1String(extraJoin),
                        scope.join("          "), QLatin1String(filter), scope.where(paid),
                        byKey ? QString() : QStringLiteral("pag.sequencial_titulo_pagar, ")) +
               (byKey ? payableTitleOfPayment() : QString());
    };
    const QString paymentRows =
        paymentsOf("norva_fin.pagamento_titulo", "", "") + QStringLiteral("\n        union all") +
        paymentsOf("norva_fin.pagamento_fatura",
                   "\n          join norva_fin.tipo_baixa tb"
                   "\n            on tb.codigo_tipo_baixa = pag.codigo_tipo_baixa",
                   "tb.tipo <> 'V'\n           and ");
    // Joined, the payments of both tables meet their titles once.
    const QString paymentsOfTitles =
        byKey ? paymentRows
              : QStringLiteral("\n        select %1pag.acrescimo, pag.desconto")
                        .arg(scope.column("pag")) +
                    payableTitle(QStringLiteral("\n          join (") + paymentRows +
                                 QStringLiteral(") pag\n            on pag.sequencial_titulo_pagar "
                                                "= tit.sequencial_titulo_pagar"));
    return QStringLiteral(R"SQL(select %1nvl(sum(x.acrescimo),0) PAGAMENTO_ACRESCIMO,
       nvl(sum(x.desconto),0) PAGAMENTO_DESCONTO
  from %2)SQL")
               .arg(scope.column("pr"), scope.perPeriod()) +
           paymentsOfTitles +
           QStringLiteral(R"SQL(
        union all
        select %1tit.taxa_boleto acrescimo, 0 desconto)SQL")
               .arg(scope.column("pr")) +
           payableTitle(scope.join("          ")) + QStringLiteral(R"SQL(
           and tit.abatimento > 0
           and )SQL") +
           scope.where(issued) + scope.perPeriodEnd("x");
}

QString expenses(const Scope& scope) {
    // Accounts listed to be left out are tested one by one: a payment without account is no
    // listed account and stays.
    return QStringLiteral(R"SQL(select %1despesas.codigo_empenho CODIGO_EMPENHO,
       despesas.conta_contabil CONTA_CONTABIL,
       despesas.valor VALOR,
       despesas.valor_total_despesas VALOR_TOTAL,
       round(((despesas.valor/despesas.valor_total_despesas)*100),3) PERCENTUAL
  from (select %2contas.codigo_empenho, contas.conta_contabil, contas.valor,
               sum(contas.valor) over (%3) valor_total_despesas
          from (select %4e.codigo_empenho, e.descricao conta_contabil, nvl(sum(mv.valor),0) valor
                  from ()SQL")
               .arg(scope.column("despesas"), scope.column("contas"),
                    scope.pass() ? QStringLiteral("partition by contas.periodo") : QString(),
                    scope.column("mv")) +
           expenseMovement(QStringLiteral("norva_fin.pagamento_titulo"),
                           QStringLiteral("sequencial_pagamento"), QString(), scope) +
           QStringLiteral("\n                union all") +
           expenseMovement(
               QStringLiteral("norva_fin.pagamento_fatura"),
               QStringLiteral("sequencial_pagamento_fatura"),
               QStringLiteral("\n                   and p.codigo_tipo_baixa not in "
                              "(select tb.codigo_tipo_baixa from norva_fin.tipo_baixa tb "
                              "where tb.tipo = 'N')"),
               scope) +
           QStringLiteral(R"SQL() mv
                  left join norva_ger.empenho e on e.codigo_empenho = mv.codigo_empenho
                 where mv.valor > 0
                   and not exists (select 1
                                     from norva_fin.item_conversao_pagar icp
                                     join norva_fin.conversao_titulo_pagar ctp
                                       on ctp.sequencial_conversao = icp.sequencial_conversao
                                    where icp.sequencial_titulo_origem = mv.sequencial_titulo_pagar
                                      and %1)
                   and nvl(e.codigo_empenho,0) = decode(nvl(:codigo_empenho,0),0,nvl(e.codigo_empenho,0),:codigo_empenho)
                   and not exists (select 1 from norva.clausula_in c
                                    where c.chave = 2 and c.numero = e.codigo_empenho)
                 group by %2e.codigo_empenho, e.descricao) contas) despesas
 order by %3despesas.codigo_empenho nulls last, despesas.conta_contabil nulls last)SQL")
               .arg(scope.of("ctp.data <= {base}", "mv"), scope.column("mv"),
                    scope.column("despesas"));
}

}  // namespace

TitleReach titleReachFor(const QDate& start, const QDate& end) {
    return start.addMonths(6) < end ? TitleReach::Joined : TitleReach::ByKey;
}

QString recebimentosSql(TitleReach titles) {
    return receipts({.titles = titles});
}
QString recebimentosSql(const PassShape& shape) {
    return receipts({shape.periods, shape.cutoffs, shape.titles});
}
QString pagamentoSql(TitleReach titles) {
    return payments({.titles = titles});
}
QString pagamentoSql(const PassShape& shape) {
    return payments({shape.periods, shape.cutoffs, shape.titles});
}
QString despesaContabilSql(TitleReach titles) {
    return expenses({.titles = titles});
}
QString despesaContabilSql(const PassShape& shape) {
    return expenses({shape.periods, shape.cutoffs, shape.titles});
}

QString lucroBrutoAtualizadoSql() {
    return QStringLiteral(R"SQL(select nvl(:lucro_bruto,0) LUCRO_BRUTO,
       nvl(:lucro_bruto,0) - nvl(:desconto_cliente,0) + nvl(:juros_cliente,0)
       + nvl(:desconto_fornecedor,0) - nvl(:juros_fornecedor,0) LUCRO_BRUTO_ATUALIZADO
  from norva.dual)SQL");
}

QString lucroLiquidoSql() {
    // The percentage is 0, not a division error, when there were no sales.
    return QStringLiteral(R"SQL(select :lucro_bruto LUCRO_BRUTO,
       nvl(:lucro_bruto,0) - nvl(:total_despesas,0) LUCRO_LIQUIDO,
       nvl(:lucro_bruto,0) - nvl(:total_despesas,0) TRANSF_LUCROS_PREJUIZOS,
       (nvl(:lucro_bruto,0) - nvl(:total_despesas,0))
       - (nvl(:lucro_bruto,0) - nvl(:total_despesas,0)) SALDO_APURADO_PERIODO,
       case when nvl(:valor_Venda,0) <> 0
            then (nvl(:lucro_bruto,0) - nvl(:total_despesas,0)) / :valor_Venda * 100
            else 0 end PERC_SOBRE_FATURAMENTO
  from norva.dual)SQL");
}

}  // namespace report
