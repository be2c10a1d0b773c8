// The stored routines on a tiny hand-made database, called the way the module calls them.
#include <sqlite3.h>

#include <QDateTime>
#include <cmath>

#include "erp/SqliteRoutines.h"
#include "platform/db/DbError.h"
#include "tests/support/ErpTest.h"

namespace {

using pdb::ParamValue;

// Every date falls in March 2024; d is the day, and the time defaults to midnight.
ParamValue day(int d, int hour = 0, int minute = 0, int second = 0) {
    return ParamValue::fromDateTime(QDateTime(QDate(2024, 3, d), QTime(hour, minute, second)));
}

// Builds its ledger by hand on top of the installed schema.
class RoutinesTest : public testsupport::ErpTest {
protected:
    // Warehouse 10 of company 1, material 100: three movements on 4 and 6 March, the last two
    // on the same day; the ledger carries the balances after each.
    void addLedger() {
        struct Move {
            int seq, d, hour;
            double qty, weight, cost, balQty, balWeight, avgCost;
        };
        // The balances follow the movements: 10 in, then 4 out leaves 6 quantity and 3 weight,
        // then 4 in at cost 5 gives 10 and 5, with average cost (6 × 2 + 4 × 5) / 10 = 3.2.
        const Move moves[] = {
            {1, 4, 10, 10, 5, 2, 10, 5, 2.0},
            {2, 6, 9, -4, -2, 0, 6, 3, 2.0},
            {3, 6, 23, 4, 2, 5, 10, 5, 3.2},
        };
        // Each row is written as type 'E' in company 1, warehouse 10, material 100.
        for (const Move& m : moves) {
            run("insert into norva_mat.movimento_estoque (sequencial_movimento, codigo_empresa, "
                "codigo_almoxarifado, codigo_material, data, tipo_movimento, quantidade, peso, "
                "custo_unitario, saldo_quantidade, saldo_peso, custo_medio) values (:s, 1, 10, "
                "100, :d, 'E', :q, :w, :c, :bq, :bw, :ac)",
                {{"s", ParamValue::fromInteger(m.seq)},
                 {"d", day(m.d, m.hour)},
                 {"q", ParamValue::fromFloat(m.qty)},
                 {"w", ParamValue::fromFloat(m.weight)},
                 {"c", ParamValue::fromFloat(m.cost)},
                 {"bq", ParamValue::fromFloat(m.balQty)},
                 {"bw", ParamValue::fromFloat(m.balWeight)},
                 {"ac", ParamValue::fromFloat(m.avgCost)}});
        }
    }
};

TEST_P(RoutinesTest, StockFunctionsReadTheLedgerBeforeOrOnTheDay) {
    addLedger();
    // SALDO_ANTERIOR and ESTOQUE_ATUAL_ALMOXARIFADO both give the weight at the end of the day:
    // asked for the day before a period, the former gives the period's opening stock.
    struct Case {
        int d;
        QVariant quantity, weightAnterior, weightOn, averageCost;  // null QVariant: SQL null
    };
    // Each date is passed at midnight, yet day 6 expects the 23:00 balance. The routines therefore
    // read the whole day, and the later balance of the 6th replaces the 09:00 one (6 and 3).
    const Case cases[] = {
        {3, {}, {}, {}, {}},       // before the first movement: no row, nulls
        {4, 10.0, 5.0, 5.0, 2.0},  // on the day of the first movement
        {5, 10.0, 5.0, 5.0, 2.0},  // a day without movement keeps the balance
        {6, 10.0, 5.0, 5.0, 3.2},  // both movements of the 6th count, the 23:00 one last
        {7, 10.0, 5.0, 5.0, 3.2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.d);
        // The table function is wrapped in a scalar subquery, so a date with no ledger row gives a
        // null quantity instead of no result row.
        const auto r =
            run("select (select quantidade from "
                "NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(1, 10, 100, to_date(:d))) q, "
                "NORVA_MAT.SALDO_ANTERIOR(100, 10, to_date(:d)) sa, "
                "NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(100, 10, to_date(:d)) ea, "
                "NORVA_MAT.CUSTO_MEDIO(100, to_date(:d), 1) cm from dual",
                {{"d", day(k.d)}});
        ASSERT_EQ(r.rows.size(), 1u);
        // A null expectation needs a null result; any other value must match within 1e-9.
        const QVariant expected[] = {k.quantity, k.weightAnterior, k.weightOn, k.averageCost};
        for (int i = 0; i < 4; ++i) {
            const QVariant& got = r.rows[0][i];
            if (expected[i].isNull())
                EXPECT_TRUE(got.isNull()) << "column " << i;
            else
                EXPECT_NEAR(got.toDouble(), expected[i].toDouble(), 1e-9) << "column " << i;
        }
    }
}

TEST_P(RoutinesTest, StockBalanceTableHasNoRowForAnotherCompanyOrMaterial) {
    addLedger();
    // Both calls share the ledger's warehouse and date and change only the company (2) or the
    // material (101), so any row returned would come from the wrong key.
    const auto r =
        run("select count(*) from NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(2, 10, 100, "
            "to_date(:d)) union all select count(*) from "
            "NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(1, 10, 101, to_date(:d))",
            {{"d", day(7)}});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toInt(), 0);
    EXPECT_EQ(r.rows[1][0].toInt(), 0);
}

TEST_P(RoutinesTest, QuantityConvertsWithTheMaterialsUnitFactor) {
    run("insert into norva_mat.conversao_unidade (codigo_material, codigo_unidade_medida, fator) "
        "values (100, 'CX', 12)");
    // With factor 12, 2.5 boxes convert to 2.5 × 12 = 30 stock units.
    EXPECT_DOUBLE_EQ(value("select NORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA("
                           "100, 2.5, 'CX') q from dual")
                         .toDouble(),
                     30.0);
    // A unit without a factor is the stock unit itself.
    EXPECT_DOUBLE_EQ(value("select NORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA("
                           "100, 2.5, 'UN') q from dual")
                         .toDouble(),
                     2.5);
}

TEST_P(RoutinesTest, SyntheticAccountsHaveChildren) {
    // Account 1 is the parent of account 2, so only account 1 has a child.
    run("insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "classificacao, descricao, ativa, codigo_conta_pai) values "
        "(1, 1, 3, '3', 'DESPESAS', 1, null), (2, 1, 31, '3.1', 'ALUGUEL', 1, 1)");
    EXPECT_EQ(value("select NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(1) f from dual").toInt(), 1);
    EXPECT_EQ(value("select NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(2) f from dual").toInt(), 0);
}

TEST_P(RoutinesTest, CompanyPermissionFollowsTheSessionUserOrEveryone) {
    // The session user is upper-cased before it is stored, and the rows are matched against that
    // form.
    const QString user = value("select user \"USER\" from dual").toString().toUpper();
    run("insert into norva.usuario_empresa (usuario, codigo_empresa) values (:u, 1), "
        "('*', 2), ('OUTRO', 3)",
        {{"u", ParamValue::fromText(user)}});
    // Company 1 is granted to this user and company 2 to '*'. Company 3 belongs to another user
    // and company 4 has no row, so only 1 and 2 give 1.
    for (int company : {1, 2, 3, 4}) {
        EXPECT_EQ(value("select NORVA.PERMISSAO_EMPRESA(:e) p from dual",
                        {{"e", ParamValue::fromFloat(company)}})
                      .toInt(),
                  company <= 2 ? 1 : 0)
            << company;
    }
}

TEST_P(RoutinesTest, SessionCompanyIsSetAndReadBackPerSession) {
    // The session company starts null, and once set it is seen only by the session that set it: a
    // second connection still reads null.
    EXPECT_TRUE(value("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual").isNull());
    run("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;",
        {{"empresa", ParamValue::fromFloat(2)}});
    EXPECT_EQ(value("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual").toInt(), 2);
    auto other = db->openAnother();
    const auto r = other->execute("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
    EXPECT_TRUE(r.rows.at(0).at(0).isNull());
    // Setting the NLS parameters must leave the session company as it was.
    run("BEGIN NORVA.SET_NLS_PARAMETERS; END;");  // harmless
    EXPECT_EQ(value("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual").toInt(), 2);
}

TEST_P(RoutinesTest, ErrorMessagesInPortuguese) {
    struct Case {
        const char* error;
        const char* message;
    };
    // Lost connections, duplicates, both foreign-key directions and missing objects map to fixed
    // texts for SQLite, PostgreSQL and Oracle forms alike. An ORA-20001 message keeps only its
    // text, a PostgreSQL error loses its prefix and SQLSTATE, and a text without a code comes back
    // unchanged.
    const Case cases[] = {
        {"server closed the connection unexpectedly",
         "A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente."},
        {"ORA-03113: end-of-file on communication channel",
         "A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente."},
        {"UNIQUE constraint failed: empresa.codigo_empresa",
         "Registro duplicado: já existe um registro com estes dados."},
        {"ERROR:  duplicate key value violates unique constraint \"empresa_pkey\"",
         "Registro duplicado: já existe um registro com estes dados."},
        {"update or delete on table \"a\" violates foreign key constraint \"f\" on table \"b\" "
         "DETAIL: Key (x)=(1) is still referenced from table \"b\".",
         "Este registro não pode ser excluído porque há outros registros ligados a ele."},
        {"FOREIGN KEY constraint failed",
         "A gravação faz referência a um registro que não existe."},
        {"no such table: norva.xyz",
         "Objeto do banco de dados não encontrado. Avise o administrador do sistema."},
        {"relation \"norva.xyz\" does not exist",
         "Objeto do banco de dados não encontrado. Avise o administrador do sistema."},
        {"ORA-20001: Saldo insuficiente para a baixa", "Saldo insuficiente para a baixa"},
        {"ERROR:  division by zero (SQLSTATE 22012)", "division by zero"},
        {"Mensagem sem código", "Mensagem sem código"},
    };
    for (const Case& k : cases) {
        // The error text is bound positionally as :1, the way the module calls the routine.
        EXPECT_EQ(value("select norva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                        {{"1", ParamValue::fromText(QString::fromUtf8(k.error))}})
                      .toString(),
                  QString::fromUtf8(k.message))
            << k.error;
    }
}

TEST_P(RoutinesTest, PostingInconsistenciesAreRecordedThenCleared) {
    // One pending inconsistency for company 1 is the input for the recording block.
    run("insert into norva_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, "
        "documento, descricao_erro) values (1, :d, 7, 'NF ENTRADA', '123', 'Conta sem "
        "contrapartida')",
        {{"d", day(5)}});
    // Recording must put exactly one row into the posting inconsistency table.
    run("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(value("select count(*) from norva_fis.inconsistencia_contabilizacao").toInt(), 1);
    // After clearing plus the explicit DELETE, both the recorded table and the pending table must
    // be empty.
    run("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(value("select count(*) from norva_fis.inconsistencia_contabilizacao").toInt(), 0);
    EXPECT_EQ(value("select count(*) from norva_fis.inconsistencia_pendente").toInt(), 0);
}

// Runs every test of this fixture once per engine.
DRE_INSTANTIATE_ENGINES(RoutinesTest);

}  // namespace

namespace {

// The routines keep their look-ups prepared per connection; closing the connection must still
// succeed at once (sqlite3_close refuses while any statement is left unfinalized).
TEST(SqliteRoutinesTest, ConnectionClosesAfterTheRoutinesRan) {
    // Registration comes before sqlite3_open, so the new connection already has the routines.
    erp::registerSqliteRoutines();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // A second in-memory database attached as norva_fis gives the routine its account table. The
    // routine is then called once by its quoted dotted name, which leaves its prepared look-up
    // behind on this connection.
    const char* setup =
        "attach ':memory:' as norva_fis;"
        "create table norva_fis.conta_contabil (codigo_conta_contabil INTEGER, codigo_conta_pai "
        "INTEGER);"
        "insert into norva_fis.conta_contabil values (1, null), (2, 1);"
        "select \"norva_fis.pkg_conta_contabil.possui_filhos\"(1);";
    ASSERT_EQ(sqlite3_exec(db, setup, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // sqlite3_close returns SQLITE_BUSY rather than SQLITE_OK while a prepared statement is left
    // unfinalized.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace
