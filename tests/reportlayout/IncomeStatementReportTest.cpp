// The printed income statement, read back from its PDF: header, table, totals, profit block,
// expense list and net profit, and how they fall on pages.

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "report/IncomeStatementReport.h"
#include "tests/figures/FiguresFixture.h"
#include "tests/reports/ReportTestSupport.h"

namespace figurestest {
namespace {

class IncomeStatementReportTest : public FiguresTest {
protected:
    void SetUp() override {
        FiguresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        report_ = std::make_unique<report::IncomeStatementReport>(*data_);
        rpt::Report& r = report_->ppReport();
        r.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        r.setClock([] { return day(31, 1, 14, 5, 42); });
        report_->header.grupo = QString();
        report_->header.familia = QStringLiteral("2");
        report_->header.nomeFamilia = QStringLiteral("Família 2");
    }
    void TearDown() override {
        report_.reset();
        FiguresTest::TearDown();
    }

    // A group of family 2 with one sale in January, so that it has a line in the table.
    void soldGroup(int code) {
        const int material = 1000 + code;
        insert("norva_mat.grupo", {{"codigo_familia", 2},
                                   {"codigo_grupo", code},
                                   {"nome", QStringLiteral("Grupo %1").arg(code)},
                                   {"ativo", 1}});
        insert("norva_mat.material", {{"codigo_material", material},
                                      {"descricao", QStringLiteral("Material %1").arg(material)},
                                      {"codigo_familia", 2},
                                      {"codigo_grupo", code},
                                      {"tipo_material", QStringLiteral("P")},
                                      {"aplicacao_direta", 0},
                                      {"codigo_unidade_medida", QStringLiteral("UN")},
                                      {"ativo", 1}});
        insert("norva_ven.produto", {{"codigo_produto", QString::number(material)},
                                     {"codigo_material", material},
                                     {"descricao", QStringLiteral("Produto %1").arg(material)}});
        sale(material, "V", 2, 1.5, 100.0, day(15));
    }

    // A paid bill of January; account 0 leaves it without account.
    void expense(int title, int account, double valor) {
        if (account != 0 && account != 10 && account != 20 && account != 30)
            insert("norva_ger.empenho", {{"codigo_empenho", account},
                                         {"descricao", QStringLiteral("Conta %1").arg(account)}});
        insert("norva_fin.titulo_pagar", {{"sequencial_titulo_pagar", title},
                                          {"codigo_empresa", 1},
                                          {"codigo_empresa_local", 1},
                                          {"sequencial_especie_titulo", 1},
                                          {"origem", QStringLiteral("M")},
                                          {"situacao_aprovacao", QStringLiteral("A")},
                                          {"valor", valor},
                                          {"abatimento", 0.0},
                                          {"taxa_boleto", 0.0},
                                          {"data_emissao", day(5)},
                                          {"data_vencimento", day(10)},
                                          {"data_criacao", day(5)}});
        insert("norva_fin.pagamento_titulo", {{"sequencial_pagamento", title},
                                              {"sequencial_titulo_pagar", title},
                                              {"data", day(10)},
                                              {"valor_liquido", valor},
                                              {"acrescimo1", 0.0},
                                              {"desconto1", 0.0}});
        if (account != 0)
            insert("norva_fin.custo_titulo_pagar", {{"sequencial_custo_titulo", title},
                                                    {"sequencial_titulo_pagar", title},
                                                    {"codigo_empenho", account},
                                                    {"valor", valor}});
    }

    rpt::test::Printed print() {
        openMovement();
        report_->prepareRun();
        return rpt::test::printToPdf(report_->ppReport());
    }

    std::unique_ptr<report::IncomeStatementReport> report_;
};

// Index of the first line of text containing needle, -1 when none.
int lineOf(const QString& text, const QString& needle) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].simplified().contains(needle)) return i;
    return -1;
}

QString lineWith(const QString& text, const QString& needle) {
    const int i = lineOf(text, needle);
    return i < 0 ? QString() : text.split(QLatin1Char('\n'))[i].simplified();
}

TEST_P(IncomeStatementReportTest, WithoutExpensesTheNetProfitFollowsTheGrossProfit) {
    soldGroup(50);
    const rpt::test::Printed out = print();
    ASSERT_EQ(out.pageCount, 1);
    const QString page = out.pages[0];
    for (const char* title : {"Código", "Valor Despesa", "Proporção"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(title))) << title;
    EXPECT_EQ(page.count(QStringLiteral("TOTAL")), 1);  // the table's, not the expenses'
    const int gross = lineOf(page, QStringLiteral("LUCRO BRUTO ATUALIZADO"));
    const int net = lineOf(page, QStringLiteral("LUCRO LIQUIDO NO PERÍODO"));
    ASSERT_GE(gross, 0);
    EXPECT_GT(net, gross);
    EXPECT_GT(lineOf(page, QStringLiteral("Saldo Apurado no Período")), net);
    EXPECT_TRUE(
        lineWith(page, QStringLiteral("Grupo 50")).startsWith(QStringLiteral("50 Grupo 50")));
}

TEST_P(IncomeStatementReportTest, HeaderAndFooterShowTheChoicesAndThePrintTime) {
    soldGroup(50);
    report::ReportHeader& h = report_->header;
    h.empresaLocal = QStringLiteral(" <Todas>");
    h.empresa = QStringLiteral("( 01) Empresa 1");
    h.dataInicio = QStringLiteral("01/01/2024");
    h.dataFim = QStringLiteral("31/01/2024");
    h.relativo = QStringLiteral("Vencimento");
    h.almoxarifado = QStringLiteral("1,2");
    h.tipoGrupo = QStringLiteral("Todos");
    const QString page = print().pages.value(0);
    const std::pair<const char*, const char*> lines[] = {
        {"Empresa Local:", "Empresa Local: <Todas>"},
        {"Empresa:", "Empresa: ( 01) Empresa 1"},
        {"Período:", "Período: 01/01/2024 a 31/01/2024 Relativo a: Vencimento"},
        {"Conta Contábil:", "Conta Contábil: - <Todas>"},
        {"Almoxarifado Estoque:", "Almoxarifado Estoque: 1,2"},
        {"Listar Somente", "Listar Somente Grupos do Tipo: Todos"},
        {"Família:", "Família: 2 - Família 2"},
        {"Grupo:", "Grupo: 0 - <Todos>"},  // an empty group edit prints as 0
        {"CALVORIN", "CALVORIN Software"},
    };
    for (const auto& [key, expected] : lines)
        EXPECT_TRUE(lineWith(page, QString::fromUtf8(key)).startsWith(QString::fromUtf8(expected)))
            << lineWith(page, QString::fromUtf8(key)).toStdString();
    const QString footer = lineWith(page, QStringLiteral("CALVORIN"));
    EXPECT_TRUE(footer.contains(QStringLiteral("Emissão: 31/01/2024 14:05 Página: 1")))
        << footer.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("CTB003")));
}

TEST_P(IncomeStatementReportTest, ExpensesListWithBlankAccountAndTheirOwnTotal) {
    soldGroup(50);
    expense(1, 10, 200);
    expense(2, 0, 100);  // no account: blank code and description
    const QString page = print().pages.value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Valor Despesa")));
    EXPECT_EQ(lineWith(page, QStringLiteral("Conta 10")),
              QStringLiteral("10 Conta 10 200,00 66,67"));
    EXPECT_EQ(lineWith(page, QStringLiteral("100,00 33,33")), QStringLiteral("100,00 33,33"));
    EXPECT_EQ(lineWith(page, QStringLiteral("TOTAL 300")), QStringLiteral("TOTAL 300,00 100,00"));
}

TEST_P(IncomeStatementReportTest, ShareTotalIsTheSumOfTheRoundedShares) {
    soldGroup(50);
    for (int i = 1; i <= 24; ++i) expense(i, 100 + i, 10);  // 24 x 4,167 = 100,008
    const rpt::test::Printed out = print();
    EXPECT_EQ(lineWith(out.all(), QStringLiteral("TOTAL 240")),
              QStringLiteral("TOTAL 240,00 100,01"));
}

TEST_P(IncomeStatementReportTest, LongTableRepeatsHeadersAndEndsWithTotalsOnce) {
    for (int g = 50; g < 100; ++g) soldGroup(g);
    const rpt::test::Printed out = print();
    ASSERT_GE(out.pageCount, 2);
    for (int p = 0; p < out.pageCount; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Demonstrativo do Resultado")));
        EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Estoque Inicial")));
        EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Página: %1").arg(p + 1)));
    }
    const QString all = out.all();
    EXPECT_EQ(all.count(QStringLiteral("LUCRO BRUTO ATUALIZADO")), 1);
    EXPECT_EQ(all.count(QStringLiteral("TOTAL")), 1);
    const QString last = out.pages.last();
    EXPECT_TRUE(last.contains(QStringLiteral("LUCRO LIQUIDO NO PERÍODO")));
    EXPECT_GT(lineOf(last, QStringLiteral("TOTAL")), lineOf(last, QStringLiteral("Grupo 99")));
}

TEST_P(IncomeStatementReportTest, ExpensePagesCarryNoColumnTitlesAndASecondRunHasThemAgain) {
    for (int g = 50; g < 60; ++g) soldGroup(g);
    for (int i = 1; i <= 45; ++i) expense(i, 100 + i, 10);  // 45 x 2,222 = 99,99
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const rpt::test::Printed out = print();
        EXPECT_TRUE(out.pages[0].contains(QStringLiteral("Estoque Inicial")));
        // Pages after the one where the list starts begin inside it: page header only.
        int start = 0;
        while (start < out.pageCount && !out.pages[start].contains(QStringLiteral("Valor Despesa")))
            ++start;
        ASSERT_LT(start + 1, out.pageCount);
        for (int p = start + 1; p < out.pageCount; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Demonstrativo do Resultado")));
            EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Conta 1")));
            EXPECT_FALSE(out.pages[p].contains(QStringLiteral("Estoque Inicial")));
        }
        EXPECT_EQ(lineWith(out.all(), QStringLiteral("TOTAL 450")),
                  QStringLiteral("TOTAL 450,00 99,99"));
        EXPECT_TRUE(out.pages.last().contains(QStringLiteral("LUCRO LIQUIDO NO PERÍODO")));
        EXPECT_EQ(report_->ppReport().component(QStringLiteral("ppImage1")).tag, 1);
    }
}

// The colour at the middle of the logo box on page 1 (150 dpi).
QColor logoColour(report::IncomeStatementReport& r) {
    QTemporaryDir dir;
    const QStringList pages = report::writeIncomeStatementPngs(r, dir.path(), 150);
    const double mm = 150 / 25.4;
    return QImage(pages.value(0))
        .pixelColor(int((6.35 + 2.6 + 51.9 / 2) * mm), int((6.35 + 20.4 / 2) * mm));
}

TEST_P(IncomeStatementReportTest, TheLogoIsReadOnceAndKeptForLaterRuns) {
    soldGroup(50);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    const QString literal = engine() == pdb::Engine::SQLite
                                ? "X'" + QString::fromLatin1(bmp.toHex()) + "'"
                                : "'\\x" + QString::fromLatin1(bmp.toHex()) + "'::bytea";
    c().executeNative(
        "update norva_fis.empresa set logotipo = " + literal + " where codigo_empresa = 1", {});
    pdb::Query session;
    session.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
    session.execSQL();
    openMovement();

    EXPECT_EQ(logoColour(*report_), QColor(Qt::red));
    c().executeNative(QStringLiteral("update norva_fis.empresa set logotipo = null"), {});
    EXPECT_EQ(logoColour(*report_), QColor(Qt::red));  // not read again
    report::IncomeStatementReport fresh(*data_);       // another window reads it again: none now
    EXPECT_EQ(logoColour(fresh), QColor(Qt::white));
}

DRE_INSTANTIATE_ENGINES(IncomeStatementReportTest);

}  // namespace
}  // namespace figurestest
