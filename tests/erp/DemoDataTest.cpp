// The demo database: made all at once, deterministic from its seed, never overwritten by
// accident.
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <stdexcept>

#include "erp/DemoData.h"
#include "erp/SchemaSql.h"
#include "tests/support/ErpTest.h"

namespace {

// A digest of every row of the tables that the generator fills, read in key order.
QByteArray checksum(pdb::Connection& c) {
    // Each table is read ordered by its first two columns, so the digest does not depend on
    // storage order; every listed table therefore needs at least two columns.
    const char* tables[] = {"norva_fis.empresa",
                            "norva_mat.material",
                            "norva_ven.produto",
                            "norva_mat.movimento_estoque",
                            "norva_mat.estoque",
                            "norva_mat.nota_entrada",
                            "norva_mat.item_entrada",
                            "norva_ven.item_faturamento",
                            "norva_fin.titulo_receber",
                            "norva_fin.recebimento_titulo",
                            "norva_fin.recebimento_fatura",
                            "norva_fin.instrucao_titulo",
                            "norva_fin.titulo_pagar",
                            "norva_fin.pagamento_titulo",
                            "norva_fin.custo_titulo_pagar",
                            "norva_fis.conta_contabil"};
    // SHA-1 here only compares two runs for equality.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* table : tables) {
        const auto r =
            c.executeNative(QStringLiteral("select * from %1 order by 1, 2").arg(table), {});
        // A 0x1f separator follows each value, so rows ('1','23') and ('12','3') feed different
        // bytes.
        for (const auto& row : r.rows)
            for (const QVariant& v : row) hash.addData(v.toString().toUtf8() + '\x1f');
    }
    return hash.result().toHex();
}

class DemoDataTest : public testsupport::ErpTest {};

// The last argument is the seed. Seed 42 run twice, each time on its own database, must give equal
// digests, and seed 43 a different one.
TEST_P(DemoDataTest, SameSeedGivesTheSameRowsAndAnotherSeedOthers) {
    erp::generateDemoData(c(), 1, 42);
    const QByteArray first = checksum(c());

    // A separate database built from the same schema, so rows in c() take no part in the second
    // digest.
    testsupport::TestDatabase again(engine(), testsupport::erpSchema());
    erp::generateDemoData(again.connection(), 1, 42);
    EXPECT_EQ(checksum(again.connection()), first);

    testsupport::TestDatabase other(engine(), testsupport::erpSchema());
    erp::generateDemoData(other.connection(), 1, 43);
    EXPECT_NE(checksum(other.connection()), first);
}

// Each query counts rows of one kind the figures tell apart. Seed 1 must produce at least one of
// every kind, and k.what names the kind that is missing.
TEST_P(DemoDataTest, HoldsEveryKindOfRowTheFiguresTellApart) {
    erp::generateDemoData(c(), 1, 1);
    struct Case {
        const char* what;
        const char* sql;
    };
    // Some counts encode a rule. Mixed groups are family/group pairs holding both 'P' and other
    // material types (min 0, max 1). The settlement-type query subtracts 5, so it passes only with
    // six or more distinct codigo_tipo_baixa values. Synthetic accounts are those that another
    // account names as parent.
    const Case cases[] = {
        {"a branch", "select count(*) from norva_fis.filial"},
        {"inactive warehouses", "select count(*) from norva_mat.almoxarifado where ativo = 0"},
        {"mixed groups",
         "select count(*) from (select codigo_familia, codigo_grupo from norva_mat.v_material "
         "group by codigo_familia, codigo_grupo having min(case when tipo_material = 'P' then 1 "
         "else 0 end) = 0 and max(case when tipo_material = 'P' then 1 else 0 end) = 1) x"},
        {"direct-application materials",
         "select count(*) from norva_mat.material where aplicacao_direta = 1"},
        {"materials with two products",
         "select count(*) from (select codigo_material from norva_ven.produto group by "
         "codigo_material having count(*) > 1) x"},
        {"unit conversions", "select count(*) from norva_mat.conversao_unidade"},
        {"purchases not 'F'", "select count(*) from norva_mat.nota_entrada where situacao <> 'F'"},
        {"purchases without a supplier row",
         "select count(*) from norva_mat.nota_entrada n where not exists (select 1 from "
         "norva_mat.fornecedor f where f.codigo_fornecedor = n.codigo_fornecedor)"},
        {"cancelled sales",
         "select count(*) from norva_ven.v_relacao_faturamento where situacao_nota = 'C'"},
        {"sales without situation",
         "select count(*) from norva_ven.v_relacao_faturamento where situacao_nota is null"},
        {"complement invoices",
         "select count(*) from norva_ven.v_relacao_faturamento where categoria_saida = 2 and "
         "quantidade_unitaria = 0"},
        {"returns without quantity",
         "select count(*) from norva_ven.v_relacao_faturamento where operacao_categoria = 'D' "
         "and coalesce(quantidade_devolvida, 0) = 0"},
        {"bonus shipments",
         "select count(*) from norva_ven.v_relacao_faturamento where operacao_categoria = 'B'"},
        {"cheque receipts", "select count(*) from norva_fin.recebimento_titulo_cheque"},
        {"invoice receipts", "select count(*) from norva_fin.recebimento_fatura"},
        {"full abatements",
         "select count(*) from norva_fin.instrucao_titulo where codigo_instrucao_cobranca in (1, "
         "2)"},
        {"partial abatements",
         "select count(*) from norva_fin.instrucao_titulo where codigo_instrucao_cobranca = 3"},
        {"titles linked to cancelled invoices",
         "select count(*) from norva_fin.relacionamento_titulo_receber r join "
         "norva_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida where "
         "n.situacao in ('C', 'R')"},
        {"bank fees", "select count(*) from norva_fin.titulo_pagar where abatimento > 0"},
        {"invoice payments", "select count(*) from norva_fin.pagamento_fatura"},
        {"allocations", "select count(*) from norva_fin.custo_titulo_pagar"},
        {"conversions", "select count(*) from norva_fin.item_conversao_pagar"},
        {"synthetic accounts",
         "select count(*) from norva_fis.conta_contabil c where exists (select 1 from "
         "norva_fis.conta_contabil f where f.codigo_conta_pai = c.codigo_conta_contabil)"},
        {"inactive accounts", "select count(*) from norva_fis.conta_contabil where ativa = 0"},
        {"logos", "select count(*) from norva_fis.empresa where logotipo is not null"},
        {"returned sales ('R')",
         "select count(*) from norva_ven.v_relacao_faturamento where situacao_nota = 'R'"},
        {"movements at the last second of a day",
         "select count(*) from norva_mat.movimento_estoque "
         "where to_char(data, 'HH24:MI:SS') = '23:59:59' and tipo_movimento = 'S'"},
        {"count adjustments up",
         "select count(*) from norva_mat.movimento_estoque where tipo_movimento = 'A' and "
         "quantidade > 0"},
        {"count adjustments down",
         "select count(*) from norva_mat.movimento_estoque where tipo_movimento = 'A' and "
         "quantidade < 0"},
        {"transfers",
         "select count(*) from norva_mat.movimento_estoque where tipo_movimento = 'T'"},
        {"stock in inactive warehouses",
         "select count(*) from norva_mat.movimento_estoque m join norva_mat.almoxarifado a on "
         "a.codigo_almoxarifado = m.codigo_almoxarifado where a.ativo = 0"},
        {"every settlement type of payments",
         "select count(distinct codigo_tipo_baixa) - 5 from norva_fin.pagamento_fatura"},
        {"payments of expenses without an account",
         "select count(*) from norva_fin.pagamento_titulo p join norva_fin.titulo_pagar t on "
         "t.sequencial_titulo_pagar = p.sequencial_titulo_pagar where not exists (select 1 from "
         "norva_fin.custo_titulo_pagar c join norva_ger.empenho e on e.codigo_empenho = "
         "c.codigo_empenho where c.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"},
        {"receipts on the last day of a month",
         "select count(*) from norva_fin.recebimento_titulo where to_char(data, 'DD/MM') in "
         "('31/01', '28/02', '31/03', '30/04', '31/05', '30/06', '31/07', '31/08', '30/09', "
         "'31/10', '30/11', '31/12')"},
    };
    for (const Case& k : cases)
        EXPECT_GT(value(QString::fromUtf8(k.sql)).toLongLong(), 0) << k.what;
}

// Here each query counts rows that break a rule, so every count must be 0, checked on data from
// seed 3.
TEST_P(DemoDataTest, StockFollowsTheRulesOfTheBooks) {
    erp::generateDemoData(c(), 1, 3);
    struct Case {
        const char* what;
        const char* sql;  // counts what breaks the rule
    };
    // A null aplicacao_direta counts as direct application, and a null situacao_nota as cancelled.
    // Company 2 must have no movement in the named month. Weights compare within 0.0005 kg: a
    // quantity of 3 with peso_unitario 2.5 needs peso between 7.4995 and 7.5005. In the purchase
    // rule, a missing entry sum becomes -1, so a purchase without entries at its moment differs
    // from any non-negative weight and is counted.
    const Case cases[] = {
        {"no balance below zero",
         "select count(*) from norva_mat.movimento_estoque where saldo_quantidade < 0"},
        {"no stock of direct application or services",
         "select count(*) from norva_mat.movimento_estoque l join norva_mat.material m on "
         "m.codigo_material = l.codigo_material where m.tipo_material <> 'P' or "
         "nvl(m.aplicacao_direta, 1) <> 0"},
        {"every purchase item of a stocked product is an entry at its moment",
         "select count(*) from norva_mat.nota_entrada n join norva_mat.item_entrada i on "
         "i.sequencial_nota_entrada = n.sequencial_nota_entrada join norva_mat.material m on "
         "m.codigo_material = i.codigo_material join norva_mat.fornecedor f on "
         "f.codigo_fornecedor = n.codigo_fornecedor where n.situacao = 'F' and "
         "m.tipo_material = 'P' and not exists (select 1 from norva_mat.movimento_estoque l "
         "where l.codigo_material = i.codigo_material and l.data = n.data_entrada and "
         "l.tipo_movimento = 'E')"},
        {"cancelled, returned and unsituated invoices move no stock",
         "select count(*) from norva_ven.item_faturamento f where f.operacao_categoria in "
         "('V', 'R') and nvl(f.situacao_nota, 'C') in ('C', 'R') and exists (select 1 from "
         "norva_mat.movimento_estoque l where l.codigo_material = f.codigo_material and l.data = "
         "f.data_faturamento and l.tipo_movimento = 'S' and l.codigo_empresa = "
         "f.codigo_empresa)"},
        {"a month of the branch without any movement",
         "select count(*) from norva_mat.movimento_estoque where codigo_empresa = 2 and "
         "to_char(data, 'YYYY-MM') = '2024-03'"},
        {"packaging, office supplies and services are no products",
         "select count(*) from norva_mat.material where codigo_familia in (5, 6, 7) and "
         "tipo_material = 'P'"},
        {"a movement weighs its quantity in kilograms, and so does the balance after it",
         "select count(*) from norva_mat.movimento_estoque l join norva_mat.material m on "
         "m.codigo_material = l.codigo_material where abs(l.peso - l.quantidade * "
         "m.peso_unitario) > 0.0005 or abs(l.saldo_peso - l.saldo_quantidade * "
         "m.peso_unitario) > 0.0005"},
        {"a billing row weighs its quantities in kilograms",
         "select count(*) from norva_ven.item_faturamento f join norva_mat.material m on "
         "m.codigo_material = f.codigo_material where abs(f.quantidade_peso - "
         "f.quantidade_unitaria * m.peso_unitario) > 0.0005 or abs(nvl(f.peso_devolvido, 0) - "
         "nvl(f.quantidade_devolvida, 0) * m.peso_unitario) > 0.0005"},
        {"a purchase weighs what its stock entries weigh",
         "select count(*) from (select n.codigo_empresa e, n.data_entrada d, i.codigo_material "
         "m, sum(norva_mat.pkg_conta_corrente_estoque.quantidade_convertida(i.codigo_material, "
         "i.quantidade, i.unidade_entrada)) w from norva_mat.nota_entrada n join "
         "norva_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada join "
         "norva_mat.material m on m.codigo_material = i.codigo_material where n.situacao = 'F' "
         "and m.tipo_material = 'P' group by n.codigo_empresa, n.data_entrada, "
         "i.codigo_material) x where abs(x.w - nvl((select sum(l.peso) from "
         "norva_mat.movimento_estoque l where l.codigo_empresa = x.e and l.data = x.d and "
         "l.codigo_material = x.m and l.tipo_movimento = 'E'), -1)) > 0.0005"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(value(QString::fromUtf8(k.sql)).toLongLong(), 0) << k.what;
}

// The module compares calendar days with whole days: a receipt, payment or title of a period's
// last day stored with a time of day would fall out of every period.
TEST_P(DemoDataTest, CalendarDaysAreWholeDaysAndMomentsKeepTheirTime) {
    // Seed 4. Day columns must carry no time of day, while moment columns must keep one in at
    // least one row.
    erp::generateDemoData(c(), 1, 4);
    // The rows of a column that carry a time of day.
    const auto timed = [&](const char* table, const char* column) {
        // Counts rows whose column differs from its own trunc, that is, rows that carry a time of
        // day. A null comparison is unknown and not counted, so empty optional days such as
        // data_baixa_perda pass.
        return value(QStringLiteral("select count(*) from %1 where %2 <> trunc(%2)")
                         .arg(QLatin1String(table), QLatin1String(column)))
            .toLongLong();
    };
    const char* days[][2] = {
        {"norva_fin.titulo_receber", "data_emissao"},
        {"norva_fin.titulo_receber", "data_vencimento"},
        {"norva_fin.titulo_receber", "data_baixa_perda"},
        {"norva_fin.recebimento_titulo", "data"},
        {"norva_fin.recebimento_titulo_cheque", "data"},
        {"norva_fin.recebimento_fatura", "data"},
        {"norva_fin.instrucao_titulo", "data"},
        {"norva_fin.titulo_pagar", "data_emissao"},
        {"norva_fin.titulo_pagar", "data_vencimento"},
        {"norva_fin.pagamento_titulo", "data"},
        {"norva_fin.pagamento_fatura", "data"},
        {"norva_fin.conversao_titulo_pagar", "data"},
        {"norva_mat.nota_saida", "data_emissao"},
    };
    // Table and column are streamed so that a failure names the pair.
    for (const auto& [table, column] : days) EXPECT_EQ(timed(table, column), 0) << table << column;
    const char* moments[][2] = {
        {"norva_fin.titulo_pagar", "data_criacao"},
        {"norva_mat.movimento_estoque", "data"},
        {"norva_mat.nota_entrada", "data_entrada"},
        {"norva_ven.item_faturamento", "data_faturamento"},
    };
    // A count of zero here would mean generation dropped the time of every moment in that column.
    for (const auto& [table, column] : moments)
        EXPECT_GT(timed(table, column), 0) << table << column;
}

// For each stock record, the balance of its latest movement, by date and then by sequence for
// movements at the same moment, must equal its quantity. A record with no movement compares with
// 0.
TEST_P(DemoDataTest, StockLedgerBalancesMatchTheStockRecords) {
    erp::generateDemoData(c(), 1, 5);
    // The last ledger balance of each stock record is the record's quantity.
    EXPECT_EQ(value("select count(*) from norva_mat.estoque e where e.quantidade <> coalesce(("
                    "select m.saldo_quantidade from norva_mat.movimento_estoque m where "
                    "m.codigo_almoxarifado = e.codigo_almoxarifado and m.codigo_material = "
                    "e.codigo_material order by m.data desc, m.sequencial_movimento desc "
                    "limit 1), 0)")
                  .toLongLong(),
              0);
}

// Trace: generateDemoData with first argument 1 gives 80 materials. Without force,
// createDemoDatabase refuses the existing target with runtime_error and the 80 stay. With force
// and first argument 2, it replaces the database, which then holds 160, so materials grow as 80
// per unit.
TEST_P(DemoDataTest, ExistingDatabaseIsReplacedOnlyWithForceByAnAnalysedOne) {
    const QString target = db->target();
    erp::generateDemoData(c(), 1, 1);
    EXPECT_THROW(erp::createDemoDatabase(target, 1, 2, false), std::runtime_error);
    EXPECT_EQ(value("select count(*) from norva_mat.material").toLongLong(), 80);
    erp::createDemoDatabase(target, 2, 2, true);
    // The replaced database is read through a new connection opened on the same target.
    auto again = pdb::Connection::open(target);
    const auto count = [&](const char* sql) {
        return again->executeNative(QString::fromUtf8(sql), {}).rows.at(0).at(0).toLongLong();
    };
    EXPECT_EQ(count("select count(*) from norva_mat.material"), 160);
    // The replaced database must record erp::kDemoBooksVersion. The check below also requires
    // ANALYZE output for movimento_estoque: sqlite_stat1 in that schema on SQLite, pg_stats on
    // PostgreSQL.
    EXPECT_EQ(count("select max(versao) from norva.versao_demo"), erp::kDemoBooksVersion);
    // The planner's statistics, without which SQLite may pick plans twenty times slower.
    EXPECT_GT(count(engine() == pdb::Engine::SQLite
                        ? "select count(*) from norva_mat.sqlite_stat1 where tbl = "
                          "'movimento_estoque'"
                        : "select count(*) from pg_catalog.pg_stats where schemaname = "
                          "'norva_mat' and tablename = 'movimento_estoque'"),
              0);
}

DRE_INSTANTIATE_ENGINES(DemoDataTest);

}  // namespace
