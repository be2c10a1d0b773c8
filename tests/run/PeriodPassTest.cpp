// Several periods read in one pass per statement give each period exactly the result sets of a
// single run for it (every column, value and value type), on the demo books: months with their
// own base dates, periods cut mid-month, one base date before some months, the options that
// narrow the figures, periods that overlap (the months of a year and the year), and months
// before the books begin.

#include <QDate>
#include <memory>

#include "erp/DemoData.h"
#include "erp/SqliteRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "report/IncomeStatementRun.h"
#include "report/PeriodSplit.h"
#include "report/PeriodStatements.h"
#include "tests/support/TestDatabase.h"

namespace {

using report::IncomeStatementParameters;
using report::Period;
using report::ResultTable;

// Columns and row counts are asserted first so the cell loop indexes only rows both tables have; a
// failed assertion returns from this helper only.
void expectSameTable(const ResultTable& pass, const ResultTable& single, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(pass.columns, single.columns);
    ASSERT_EQ(pass.rows.size(), single.rows.size());
    for (qsizetype r = 0; r < single.rows.size(); ++r)
        for (qsizetype c = 0; c < single.columns.size(); ++c) {
            const QVariant& a = pass.rows[r][c];
            const QVariant& b = single.rows[r][c];
            // The type is compared as well as the value, so an integer and a double of equal value
            // still count as different.
            EXPECT_TRUE(a.typeId() == b.typeId() && a == b)
                << "row " << r << " " << single.columns[c].toStdString() << ": "
                << a.toString().toStdString() << " (" << a.typeName() << ") against "
                << b.toString().toStdString() << " (" << b.typeName() << ")";
        }
}

// A test fixture instantiated once per engine; each test gets a fresh demo database with the
// SQLite routines registered, a connection adopted by the database named "Data_Base", and one
// session call made before any query.
class PeriodPassTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        // Stops when the base setup skipped the test or failed fatally, since nothing can be built
        // on it.
        if (IsSkipped() || HasFatalFailure()) return;
        erp::registerSqliteRoutines();
        db_ = std::make_unique<testsupport::TestDatabase>(engine());
        erp::createDemoDatabase(db_->target(), 1, 7, true);
        connection_ = pdb::Connection::open(db_->target());
        database_ = std::make_unique<pdb::Database>(QStringLiteral("Data_Base"));
        database_->adopt(connection_.get());
        pdb::Query session;
        session.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
        session.execSQL();
    }

    // Runs the SQL and returns the first column of the first row as text, so the tests pick codes
    // from the demo books instead of fixing them.
    QString first(const char* sql) {
        pdb::Query q;
        q.setSql(QString::fromUtf8(sql));
        q.open();
        return q.field(0).asString();
    }

    // Each period of the pass against the single run of the period.
    void expectEachPeriodIsItsSingleRun(const IncomeStatementParameters& whole,
                                        const QList<Period>& periods, bool dataBaseInformada) {
        // The whole period is run first; its outcome's checked parameters, not the given ones, are
        // the base each period's parameters are derived from.
        const report::RunOutcome checked = run_.run(whole);
        ASSERT_TRUE(checked.statement);
        QList<IncomeStatementParameters> list;
        for (const Period& period : periods)
            list << report::periodParameters(checked.parameters, period, dataBaseInformada);
        // One pass for all periods must stop with no message and return one statement per
        // parameter set, in the same order.
        const report::PassOutcome pass = run_.runPass(list);
        ASSERT_FALSE(pass.stop.hasMessage());
        ASSERT_EQ(pass.statements.size(), list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(list[i].dataInicio.toString(Qt::ISODate).toStdString() + " to " +
                         list[i].dataFim.toString(Qt::ISODate).toStdString());
            // Each period is also run on its own, and every result set and the header's period and
            // base date must match the pass.
            const report::RunOutcome single = run_.run(list[i]);
            ASSERT_TRUE(single.statement);
            const report::StatementTables& a = pass.statements[i].tables;
            const report::StatementTables& b = single.statement->tables;
            expectSameTable(a.Qr_Relatorio, b.Qr_Relatorio, "Qr_Relatorio");
            expectSameTable(a.Qr_Recebimentos, b.Qr_Recebimentos, "Qr_Recebimentos");
            expectSameTable(a.Qr_Pagamento, b.Qr_Pagamento, "Qr_Pagamento");
            expectSameTable(a.Qr_DespesaContabil, b.Qr_DespesaContabil, "Qr_DespesaContabil");
            expectSameTable(a.Qr_LucroBrutoAtualizado, b.Qr_LucroBrutoAtualizado,
                            "Qr_LucroBrutoAtualizado");
            expectSameTable(a.Qr_LucroLiquido, b.Qr_LucroLiquido, "Qr_LucroLiquido");
            EXPECT_EQ(pass.statements[i].header.periodo, single.statement->header.periodo);
            EXPECT_EQ(pass.statements[i].header.dataBase, single.statement->header.dataBase);
        }
    }

    // Window defaults with the period set to from–to and the base date on its last day.
    IncomeStatementParameters defaults(const QDate& from, const QDate& to) {
        IncomeStatementParameters p = run_.defaults();
        p.dataInicio = from;
        p.dataFim = p.dataBase = to;
        return p;
    }

    std::unique_ptr<testsupport::TestDatabase> db_;
    std::unique_ptr<pdb::Connection> connection_;
    std::unique_ptr<pdb::Database> database_;
    report::IncomeStatementRun run_;
};

TEST_P(PeriodPassTest, TheMonthsOfAYearEachWithItsOwnBaseDate) {
    IncomeStatementParameters p = defaults(QDate(2025, 1, 1), QDate(2025, 12, 31));
    p.tipo = QStringLiteral("T");
    // Twelve months, each given its own base date because false is passed.
    expectEachPeriodIsItsSingleRun(p, report::calendarMonths({p.dataInicio, p.dataFim}), false);
}

TEST_P(PeriodPassTest, PeriodsCutMidMonthAndOneBaseDateBeforeSomeMonths) {
    // The months become 15–31 Jan, Feb and 1–20 Mar; the base date of 15 Feb is before March, and
    // true is passed, unlike the other tests.
    IncomeStatementParameters p = defaults(QDate(2025, 1, 15), QDate(2025, 3, 20));
    p.dataBase = QDate(2025, 2, 15);
    p.relativo = QStringLiteral("B");
    p.categorias = {first("select min(sequencial_categoria_entrada) from norva_mat.nota_entrada")};
    expectEachPeriodIsItsSingleRun(p, report::calendarMonths({p.dataInicio, p.dataFim}), true);
}

// Two runs on the same parameters: first with a family, an excluded group, an excluded account and
// a local company, then with a group instead of the exclusions and other relativo and tipo
// options.
TEST_P(PeriodPassTest, AFamilyGroupAndAccountExclusionsAndALocalCompany) {
    IncomeStatementParameters p = defaults(QDate(2025, 4, 1), QDate(2025, 6, 30));
    p.familia = first("select min(codigo_familia) from norva_mat.grupo");
    p.desconsideraGrupos = {
        first("select min(codigo_grupo) from norva_mat.grupo where codigo_familia = "
              "(select min(codigo_familia) from norva_mat.grupo)")};
    p.desconsideraContas = {first("select min(codigo_empenho) from norva_fin.custo_titulo_pagar")};
    p.codigoEmpresaLocal =
        first("select min(codigo_empresa_local) from norva_fin.titulo_receber").toDouble();
    p.relativo = QStringLiteral("C");
    p.tipo = QStringLiteral("M");
    expectEachPeriodIsItsSingleRun(p, report::calendarMonths({p.dataInicio, p.dataFim}), false);

    p.desconsideraGrupos.clear();
    p.grupo = first(
        "select max(codigo_grupo) from norva_mat.grupo where codigo_familia = "
        "(select min(codigo_familia) from norva_mat.grupo)");
    p.relativo = QStringLiteral("E");
    p.tipo = QStringLiteral("P");
    expectEachPeriodIsItsSingleRun(p, report::calendarMonths({p.dataInicio, p.dataFim}), false);
}

TEST_P(PeriodPassTest, OverlappingPeriodsAndMonthsBeforeTheBooksBegin) {
    // The months of a quarter and the quarter itself, as the year before is read beside a total.
    IncomeStatementParameters p = defaults(QDate(2024, 1, 1), QDate(2024, 3, 31));
    QList<Period> periods = report::calendarMonths({p.dataInicio, p.dataFim});
    // The quarter itself follows its three months, so it overlaps every one of them.
    periods << Period{p.dataInicio, p.dataFim};
    expectEachPeriodIsItsSingleRun(p, periods, false);

    // From November of the year before the demo books to January of their first year: three
    // months, the first two before the books begin.
    const QDate before(erp::kDemoFirstYear - 1, 11, 1);
    p = defaults(before, QDate(erp::kDemoFirstYear, 1, 31));
    expectEachPeriodIsItsSingleRun(p, report::calendarMonths({p.dataInicio, p.dataFim}), false);
}

DRE_INSTANTIATE_ENGINES(PeriodPassTest);

}  // namespace
