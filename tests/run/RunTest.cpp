// The income statement's run on a parameters value, without any widget: what the window would
// show when it opens, each check's outcome, and a run that readies the report.

#include <stdexcept>

#include "report/IncomeStatementReport.h"
#include "report/IncomeStatementRun.h"
#include "tests/figures/ParameterWorld.h"

namespace figurestest {
namespace {

using report::CheckOutcome;
using report::IncomeStatementParameters;
using report::ParameterField;
using report::Severity;

// The message a run gives when it finds no rows; messages are compared as exact text.
const char* const kNoData =
    "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!.";

class RunTest : public ParameterWorldTest {
protected:
    // January 2024 with the window's defaults otherwise.
    IncomeStatementParameters january() {
        // Starts from the window's defaults and sets the period to 1–31 Jan 2024, with the base
        // date on the 31st.
        IncomeStatementParameters p = run.defaults();
        p.dataInicio = QDate(2024, 1, 1);
        p.dataFim = p.dataBase = QDate(2024, 1, 31);
        return p;
    }

    report::IncomeStatementRun run;
};

TEST_P(RunTest, TheDefaultsAreTodayTheSessionsCompanyAndItsWarehouses) {
    const IncomeStatementParameters p = run.defaults();
    EXPECT_EQ(p.dataInicio, QDate::currentDate());
    EXPECT_EQ(p.dataFim, QDate::currentDate());
    EXPECT_EQ(p.dataBase, QDate::currentDate());
    EXPECT_EQ(p.codigoEmpresa, 1);
    EXPECT_EQ(p.codigoEmpresaLocal, 0);
    EXPECT_EQ(p.relativo, QStringLiteral("V"));
    EXPECT_EQ(p.tipo, QStringLiteral("P"));
    EXPECT_EQ(p.almoxarifados, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // After defaults() the warehouse list reads 1 and 2; companies include code 2 but not 0, while
    // local companies include 0.
    EXPECT_EQ(inList(report::kWarehouses), (QList<int>{1, 2}));
    EXPECT_TRUE(report::IncomeStatementRun::lists(run.companies(), 2));
    EXPECT_FALSE(report::IncomeStatementRun::lists(run.companies(), 0));
    EXPECT_TRUE(report::IncomeStatementRun::lists(run.localCompanies(), 0));
}

// What the user is told, in order; the report is ready when nothing stopped the run.
struct Told {
    const char* message;
    Severity severity;
    ParameterField field;
    bool stops;
};

TEST_P(RunTest, EachCheckTellsItsMessageFieldAndWhetherTheRunStops) {
    // Gives the books movement so a valid January run finds rows.
    someMovement();
    // The no-data outcome is information, tied to no field, and ends the run.
    const auto noData = Told{kNoData, Severity::Information, ParameterField::None, true};
    const struct {
        const char* name;
        std::function<void(IncomeStatementParameters&)> change;
        std::vector<Told> told;
    } cases[] = {
        {"valid", [](auto&) {}, {}},
        {"no start date",
         [](auto& p) { p.dataInicio = QDate(); },
         {{"ATENÇÃO: É necessário informar a data inicial.", Severity::Warning,
           ParameterField::DataInicio, true}}},
        {"no end date",
         [](auto& p) { p.dataFim = QDate(); },
         {{"ATENÇÃO: É necessário informar a data final.", Severity::Warning,
           ParameterField::DataFim, true}}},
        {"no base date",
         [](auto& p) { p.dataBase = QDate(); },
         {{"ATENÇÃO: É necessário informar a data base.", Severity::Warning,
           ParameterField::DataBase, true}}},
        {"end before start, and an unknown account: the period is checked first",
         [](auto& p) {
             // Both the period and the account are wrong, yet only the period message comes, as
             // that check runs first and stops the run.
             p.dataFim = QDate(2023, 12, 31);
             p.contaContabil = QStringLiteral("999");
         },
         {{"ATENÇÃO: A data final deve ser maior ou igual a data inicial.", Severity::Warning,
           ParameterField::DataInicio, true}}},
        {"unknown account",
         [](auto& p) { p.contaContabil = QStringLiteral("999"); },
         {{"Conta Contábil inexistente!", Severity::Warning, ParameterField::ContaContabil, true}}},
        {"inactive account",
         [](auto& p) { p.contaContabil = QString::number(kInactive); },
         {{"Conta Contábil Inativa!", Severity::Warning, ParameterField::ContaContabil, true}}},
        {"synthetic account",
         [](auto& p) { p.contaContabil = QString::number(kSynthetic); },
         {{"Conta Contábil não é do tipo analítica!", Severity::Warning,
           ParameterField::ContaContabil, true}}},
        {"unknown family: a warning, then the run finds no row",
         [](auto& p) { p.familia = QStringLiteral("9"); },
         {{"Família inválida ou não cadastrada!", Severity::Warning, ParameterField::Familia,
           false},
          noData}},
        {"group of another family: a warning, then no row",
         [](auto& p) {
             p.familia = QStringLiteral("2");
             p.grupo = QString::number(kProducts);
         },
         {{"Grupo inválido ou não cadastrado!", Severity::Warning, ParameterField::Grupo, false},
          noData}},
        {"inactive group",
         [](auto& p) {
             p.familia = QStringLiteral("1");
             p.grupo = QString::number(kInactiveGroup);
         },
         {{"Atenção! Grupo Informado não está ativo!", Severity::Error, ParameterField::Grupo,
           true}}},
        {"no warehouse listed, only empty lines",
         [](auto& p) {
             // Lines that are all empty count as no warehouse given.
             p.almoxarifados = {QString(), QString()};
         },
         {{"Atenção! O Almoxarifado deve ser informado!.", Severity::Warning,
           ParameterField::Almoxarifado, true}}},
        {"a period before any movement",
         [](auto& p) { p.dataInicio = p.dataFim = QDate(2023, 1, 1); },
         {noData}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncomeStatementParameters p = january();
        c.change(p);
        const report::RunOutcome outcome = run.run(p);
        // Asserting the count keeps the index loop below within range.
        ASSERT_EQ(outcome.messages.size(), qsizetype(c.told.size()));
        for (size_t i = 0; i < c.told.size(); ++i) {
            const CheckOutcome& m = outcome.messages[qsizetype(i)];
            EXPECT_EQ(m.message, QString::fromUtf8(c.told[i].message));
            EXPECT_EQ(m.severity, c.told[i].severity);
            EXPECT_EQ(m.field, c.told[i].field);
            EXPECT_EQ(m.stops, c.told[i].stops);
        }
        // Each case with any message ends with a stopping one, so the run is ready exactly when no
        // message was told.
        EXPECT_EQ(outcome.ready(), c.told.empty());
    }
}

TEST_P(RunTest, AReadyRunWroteTheListsAndTheHeaderPrintsTheNamesTheChecksFound) {
    someMovement();
    IncomeStatementParameters p = january();
    p.codigoEmpresaLocal = 2;
    p.contaContabil = QString::number(kRent);
    p.familia = QStringLiteral("1");
    // The empty middle line is dropped, so the warehouses become 1 and 2.
    p.almoxarifados = {QStringLiteral("1"), QString(), QStringLiteral("2")};
    p.desconsideraContas = {QString::number(kPower)};
    p.categorias = {QStringLiteral("3"), QStringLiteral("4")};
    p.relativo = QStringLiteral("E");
    const report::RunOutcome outcome = run.run(p);
    ASSERT_TRUE(outcome.ready());
    const report::IncomeStatement& s = *outcome.statement;

    EXPECT_EQ(inList(report::kWarehouses), (QList<int>{1, 2}));
    EXPECT_EQ(inList(report::kExcludedAccounts), QList<int>{kPower});
    // No excluded group was given, so that list is written empty.
    EXPECT_TRUE(inList(report::kExcludedGroups).isEmpty());
    EXPECT_EQ(inList(report::kPurchaseCategories), (QList<int>{3, 4}));
    EXPECT_EQ(s.almoxarifados, (QList<int>{1, 2}));
    EXPECT_EQ(s.desconsideraContas, QList<int>{kPower});
    EXPECT_EQ(s.categorias, (QList<int>{3, 4}));
    EXPECT_EQ(s.parameters.nomeConta, QStringLiteral("Aluguel"));
    EXPECT_FALSE(s.usuario.isEmpty());
    EXPECT_TRUE(s.momento.isValid());
    EXPECT_FALSE(s.groups.isEmpty());
    EXPECT_EQ(s.groups.size(), s.conferencia.size());

    // The printed report's header shows the statement's texts.
    report::IncomeStatementReport printed;
    printed.setStatement(s);
    // The report must generate at least one page before element texts are read by name.
    ASSERT_GT(printed.ppReport->generate()->pageCount(), 0);
    const auto caption = [&](const char* name) {
        return printed.ppReport->element(QString::fromLatin1(name)).text;
    };
    // Company codes print padded to two digits inside the parentheses.
    EXPECT_EQ(caption("ppEmpresa"), QStringLiteral("( 01) Empresa 1"));
    EXPECT_EQ(caption("ppEmpresaLocal"), QStringLiteral("( 02) Empresa 2"));
    EXPECT_EQ(caption("ppPeriodo"), QStringLiteral("01/01/2024 a 31/01/2024"));
    EXPECT_EQ(caption("ppRelativo"), QString::fromUtf8("Emissão"));
    EXPECT_EQ(caption("ppContaContabil"), QStringLiteral("110 - Aluguel"));
    EXPECT_EQ(caption("ppFamilia"), QString::fromUtf8("1 - Família 1"));
    // With no group given, the header prints code 0 and the all-groups caption.
    EXPECT_EQ(caption("ppGrupo"), QStringLiteral("0 - <Todos>"));
    // The warehouses print joined by commas, without the dropped empty line.
    EXPECT_EQ(caption("ppAlmoxarifado"), QStringLiteral("1,2"));
    EXPECT_EQ(caption("ppTipoGrupo"), QStringLiteral("Produtos"));
    EXPECT_EQ(caption("ppNomeUsuario"), s.usuario);
}

// A window's fields follow the checks: a code whose name is no longer the one shown drops its
// exclusions, no family empties the group. A program or a batch run uses what it was given, and
// a batch run's first message ends it.
TEST_P(RunTest, TheAudienceDecidesWhetherExclusionsFollowTheChecksAndWhetherAWarningEndsTheRun) {
    someMovement();
    using report::RunAudience;
    // A window keeps the excluded accounts only while the name shown is still the account's name;
    // batch and program runs keep them whatever name is shown.
    const struct {
        const char* name;
        RunAudience audience;
        const char* accountShown;
        QStringList excludedAccounts;
    } cases[] = {
        {"window, the account's name shown",
         RunAudience::Window,
         "Aluguel",
         {QString::number(kPower)}},
        {"window, another name shown", RunAudience::Window, "<Todas>", {}},
        {"batch, another name shown", RunAudience::Batch, "<Todas>", {QString::number(kPower)}},
        {"program, another name shown", RunAudience::Program, "<Todas>", {QString::number(kPower)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncomeStatementParameters p = january();
        p.contaContabil = QString::number(kRent);
        p.nomeConta = QString::fromUtf8(c.accountShown);
        p.desconsideraContas = {QString::number(kPower)};
        const report::RunOutcome outcome = run.run(p, c.audience);
        ASSERT_TRUE(outcome.ready());
        EXPECT_EQ(outcome.parameters.desconsideraContas, c.excludedAccounts);
        EXPECT_EQ(outcome.statement->parameters.desconsideraContas, c.excludedAccounts);
        // The excluded-accounts list written for the run holds as many entries as the exclusions
        // kept.
        EXPECT_EQ(inList(report::kExcludedAccounts).size(), c.excludedAccounts.size());
    }

    IncomeStatementParameters p = january();
    p.grupo = QString::number(kProducts);  // no family: a window drops the group
    p.desconsideraGrupos = {QStringLiteral("10")};
    const report::RunOutcome window = run.run(p, RunAudience::Window);
    EXPECT_TRUE(window.parameters.grupo.isEmpty());
    EXPECT_TRUE(window.parameters.desconsideraGrupos.isEmpty());

    p.familia = QStringLiteral("9");  // an unknown family warns; a batch run ends there
    const report::RunOutcome batch = run.run(p, RunAudience::Batch);
    // The batch run ends at the family warning, so the no-data message never comes and no
    // statement is built.
    ASSERT_EQ(batch.messages.size(), 1);
    EXPECT_EQ(batch.messages[0].field, ParameterField::Familia);
    EXPECT_FALSE(batch.statement.has_value());
    EXPECT_FALSE(batch.ready());
}

TEST_P(RunTest, ALineThatIsNotAnIntegerIsTheConversionError) {
    someMovement();
    // A line of spaces and a non-numeric line both make the run throw std::runtime_error.
    for (const QString& line : {QStringLiteral("  "), QStringLiteral("x")}) {
        IncomeStatementParameters p = january();
        p.almoxarifados = {QStringLiteral("1"), line};
        const QList<int> before = inList(report::kWarehouses);
        EXPECT_THROW(run.run(p), std::runtime_error);
        EXPECT_EQ(inList(report::kWarehouses), before);  // a refused list leaves the earlier one
    }
}

DRE_INSTANTIATE_ENGINES(RunTest);

}  // namespace
}  // namespace figurestest
