// The printed income statement of the report window, read back from its PDF: header, table,
// totals, profit block, expense list and net profit, and how they fall on pages.

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "host/U_NORVA.h"
#include "platform/reports/ReportDevices.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/ui/ShowActive.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using figurestest::day;

// Sets the window to January 2024 (the world's period): each run prints through the window.
void setJanuary(TF_RDemonstrativoResultadoExercicio& window) {
    // All three dates fall in January 2024, the month in which the helpers below date their sales,
    // bills and payments through day().
    window.Edt_DataInicio->setDate(QDate(2024, 1, 1));
    window.Edt_DataFim->setDate(QDate(2024, 1, 31));
    window.Edt_DataBase->setDate(QDate(2024, 1, 31));
}

// Each test starts from the window set to January and a frozen report clock. soldGroup and expense
// add database rows that the report then picks up, and print captures the pages as PDF text
// instead of showing a preview.
class IncomeStatementReportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Nothing more is set up when the base fixture skipped the test or has already failed
        // fatally.
        if (IsSkipped() || HasFatalFailure()) return;
        setJanuary(w());
        // A fixed clock keeps the printed emission time stable; the header test expects it as
        // 31/01/2024 14:05, without seconds.
        w().ppReport->setClock([] { return day(31, 1, 14, 5, 42); });
    }

    // A group of family 2 with one sale in January, so that it has a line in the table.
    void soldGroup(int code) {
        // Material codes are offset by 1000 so each group gets its own material: group 60 uses
        // material 1060 and product code "1060".
        const int material = 1000 + code;
        // The group's name, e.g. "Grupo 60", is the text the tests search for in the table.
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
        // The single sale is dated day 15, between the start and end dates set by setJanuary.
        sale(material, "V", 2, 1.5, 100.0, day(15));
    }

    // A paid bill of January; account 0 leaves it without account.
    void expense(int title, int account, double valor) {
        // Accounts 10, 20 and 30 get no description row here, and account 0 gets none at all. Any
        // other code is created as "Conta N", which lets tests use fresh codes such as 101 to 145.
        if (account != 0 && account != 10 && account != 20 && account != 30)
            insert("norva_ger.empenho", {{"codigo_empenho", account},
                                         {"descricao", QStringLiteral("Conta %1").arg(account)}});
        // The bill carries the full valor with no abatement or fee, issued on day 5 and due on day
        // 10.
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
        // The payment reuses the bill's number as its own and pays the whole valor on day 10, with
        // no surcharge or discount.
        insert("norva_fin.pagamento_titulo", {{"sequencial_pagamento", title},
                                              {"sequencial_titulo_pagar", title},
                                              {"data", day(10)},
                                              {"valor_liquido", valor},
                                              {"acrescimo1", 0.0},
                                              {"desconto1", 0.0}});
        // Only an account other than 0 gets a cost row linking the bill to it; without one the
        // expense prints with a blank code and description.
        if (account != 0)
            insert("norva_fin.custo_titulo_pagar", {{"sequencial_custo_titulo", title},
                                                    {"sequencial_titulo_pagar", title},
                                                    {"codigo_empenho", account},
                                                    {"valor", valor}});
    }

    // A click on "&Visualiza", the pages written to a PDF file instead of the preview.
    rpt::test::Printed print() {
        rpt::test::Printed out;
        // The destination writes into out by reference when the click prints. If the click never
        // reaches it, out stays default-constructed and the page checks fail.
        w().reportDestination = [&](rpt::Report& r, bool) { out = rpt::test::printToPdf(r); };
        click(w().B_Visualiza);
        // Any message box shown during the click fails the test, with all its texts joined by '|'
        // in the failure message.
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
        return out;
    }
};

// Index of the first line of text containing needle, -1 when none.
int lineOf(const QString& text, const QString& needle) {
    // Lines are compared after simplified(), so runs of spaces that the PDF text layout puts
    // between columns collapse to one: "60    Grupo 60" matches "60 Grupo 60".
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].simplified().contains(needle)) return i;
    return -1;
}

QString lineWith(const QString& text, const QString& needle) {
    const int i = lineOf(text, needle);
    // Returns an empty string when no line matches, so the startsWith and equality checks on the
    // result simply fail.
    return i < 0 ? QString() : text.split(QLatin1Char('\n'))[i].simplified();
}

TEST_P(IncomeStatementReportTest, WithoutExpensesTheNetProfitFollowsTheGrossProfit) {
    soldGroup(60);
    const rpt::test::Printed out = print();
    // A single group and no paid bills fit on one page.
    ASSERT_EQ(out.pageCount, 1);
    const QString page = out.pages[0];
    // None of the expense list's column titles may appear when no bill was paid.
    for (const char* title : {"Código", "Valor Despesa", "Proporção"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(title))) << title;
    EXPECT_EQ(page.count(QStringLiteral("TOTAL")), 1);  // the table's, not the expenses'
    // Gross profit, net profit and the period balance must appear in this order, top to bottom.
    const int gross = lineOf(page, QStringLiteral("LUCRO BRUTO ATUALIZADO"));
    const int net = lineOf(page, QStringLiteral("LUCRO LIQUIDO NO PERÍODO"));
    ASSERT_GE(gross, 0);
    EXPECT_GT(net, gross);
    EXPECT_GT(lineOf(page, QStringLiteral("Saldo Apurado no Período")), net);
    // The group's line opens with its code followed by its name.
    EXPECT_TRUE(
        lineWith(page, QStringLiteral("Grupo 60")).startsWith(QStringLiteral("60 Grupo 60")));
}

TEST_P(IncomeStatementReportTest, HeaderAndFooterShowTheFieldsAndThePrintTime) {
    soldGroup(60);
    w().RdG_GrupoTipo_2->click();  // "Todos"
    typeAndLeave(w().Edt_ContaContabil, QString::number(kRent));
    typeAndLeave(w().Edt_Familia, QStringLiteral("2"));  // the group stays empty
    w().MDesconsideraContas->setPlainText(QString::number(kPower));
    // The blank line between 1 and 2 is dropped: the header expects "Categoria Compra: 1,2".
    w().MCategoriaCompra->setPlainText(QStringLiteral("1\n\n2"));
    const QString page = print().pages.value(0);
    const std::pair<const char*, const char*> lines[] = {
        {"Empresa Local:", "Empresa Local: <Todas>"},
        {"Empresa:", "Empresa: ( 01) Empresa 1"},
        {"Período:", "Período: 01/01/2024 a 31/01/2024 Relativo a: Vencimento"},
        {"Data Base:", "Data Base: 31/01/2024"},
        {"Conta Contábil:", "Conta Contábil: 110 - Aluguel"},
        {"Almoxarifado Estoque:", "Almoxarifado Estoque: 1,2"},
        {"Categoria Compra:", "Categoria Compra: 1,2"},
        {"Listar Somente", "Listar Somente Grupos do Tipo: Todos"},
        {"Família:", "Família: 2 - Família 2"},
        {"Grupo:", "Grupo: 0 - <Todos>"},  // an empty group edit prints as 0
        {"Desconsiderar Contas:", "Desconsiderar Contas: 120"},
        {"CALVORIN", "CALVORIN Software"},
    };
    // Each header line is found by its label and only its start is checked, so further columns on
    // the same printed line do not matter. A failure prints the line actually found.
    for (const auto& [key, expected] : lines)
        EXPECT_TRUE(lineWith(page, QString::fromUtf8(key)).startsWith(QString::fromUtf8(expected)))
            << lineWith(page, QString::fromUtf8(key)).toStdString();
    // The footer line must carry the database user as well as the emission time and page number.
    const QString footer = lineWith(page, QStringLiteral("CALVORIN"));
    EXPECT_TRUE(footer.contains(CurrentDbUser())) << footer.toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral("Emissão: 31/01/2024 14:05 Página: 1")))
        << footer.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("CTB003")));
}

TEST_P(IncomeStatementReportTest, TheCompanyLinesAreTheRowsSelectedInTheBoxes) {
    soldGroup(60);
    w().cbxEmpresaLocal->setCurrentIndex(2);  // company 2, as a user's choice in the list
    const QString page = print().pages.value(0);
    // The local company line shows the entry picked in the list, while the company line stays on
    // company 1.
    EXPECT_TRUE(lineWith(page, QStringLiteral("Empresa Local:"))
                    .startsWith(QStringLiteral("Empresa Local: ( 02) Empresa 2")))
        << lineWith(page, QStringLiteral("Empresa Local:")).toStdString();
    EXPECT_TRUE(lineWith(page, QStringLiteral("Empresa:"))
                    .startsWith(QStringLiteral("Empresa: ( 01) Empresa 1")));
}

TEST_P(IncomeStatementReportTest, ExpensesListWithBlankAccountAndTheirOwnTotal) {
    soldGroup(60);
    // Bills of 200 and 100 total 300, so the shares are 200/300 = 66,67 and 100/300 = 33,33,
    // printed with comma decimals.
    expense(1, 10, 200);
    expense(2, 0, 100);  // no account: blank code and description
    const QString page = print().pages.value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Valor Despesa")));
    EXPECT_EQ(lineWith(page, QStringLiteral("Conta 10")),
              QStringLiteral("10 Conta 10 200,00 66,67"));
    // The bill without an account is found by its figures. Equality proves its line holds nothing
    // else, so its code and description are blank.
    EXPECT_EQ(lineWith(page, QStringLiteral("100,00 33,33")), QStringLiteral("100,00 33,33"));
    EXPECT_EQ(lineWith(page, QStringLiteral("TOTAL 300")), QStringLiteral("TOTAL 300,00 100,00"));
}

TEST_P(IncomeStatementReportTest, ShareTotalIsTheSumOfTheRoundedShares) {
    soldGroup(60);
    for (int i = 1; i <= 24; ++i) expense(i, 100 + i, 10);  // 24 x 4,167 = 100,008
    const rpt::test::Printed out = print();
    // The printed 100,01 is the 100,008 sum shown with two decimals, not the exact 100,00. all()
    // covers every page the list may run onto.
    EXPECT_EQ(lineWith(out.all(), QStringLiteral("TOTAL 240")),
              QStringLiteral("TOTAL 240,00 100,01"));
}

TEST_P(IncomeStatementReportTest, LongTableRepeatsHeadersAndEndsWithTotalsOnce) {
    // Fifty groups, 60 to 109, overflow the first page.
    for (int g = 60; g < 110; ++g) soldGroup(g);
    const rpt::test::Printed out = print();
    ASSERT_GE(out.pageCount, 2);
    // Every page repeats the report title, the table's column titles and its own page number.
    for (int p = 0; p < out.pageCount; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Demonstrativo do Resultado")));
        EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Estoque Inicial")));
        EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Página: %1").arg(p + 1)));
    }
    const QString all = out.all();
    // Gross profit and the table total print once, after the last group, not on every page.
    EXPECT_EQ(all.count(QStringLiteral("LUCRO BRUTO ATUALIZADO")), 1);
    EXPECT_EQ(all.count(QStringLiteral("TOTAL")), 1);
    const QString last = out.pages.last();
    EXPECT_TRUE(last.contains(QStringLiteral("LUCRO LIQUIDO NO PERÍODO")));
    // On the last page the total comes after the last group's line.
    EXPECT_GT(lineOf(last, QStringLiteral("TOTAL")), lineOf(last, QStringLiteral("Grupo 109")));
}

TEST_P(IncomeStatementReportTest, ExpensePagesCarryNoColumnTitlesAndASecondRunHasThemAgain) {
    for (int g = 60; g < 70; ++g) soldGroup(g);
    for (int i = 1; i <= 45; ++i) expense(i, 100 + i, 10);  // 45 x 2,222 = 99,99
    // A second print must show the column titles on its first page again, so titles hidden during
    // one run do not carry into the next.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const rpt::test::Printed out = print();
        EXPECT_TRUE(out.pages[0].contains(QStringLiteral("Estoque Inicial")));
        // Pages after the one where the list starts begin inside it: page header only.
        int start = 0;
        // start is the first page holding the expense list's column title. If no page holds it,
        // start reaches pageCount and the assertion below stops the run.
        while (start < out.pageCount && !out.pages[start].contains(QStringLiteral("Valor Despesa")))
            ++start;
        ASSERT_LT(start + 1, out.pageCount);
        for (int p = start + 1; p < out.pageCount; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Demonstrativo do Resultado")));
            // "Conta 1" is a prefix of every account name from Conta 101 to Conta 145, so this
            // shows that expense lines continue on the page.
            EXPECT_TRUE(out.pages[p].contains(QStringLiteral("Conta 1")));
            EXPECT_FALSE(out.pages[p].contains(QStringLiteral("Estoque Inicial")));
        }
        EXPECT_EQ(lineWith(out.all(), QStringLiteral("TOTAL 450")),
                  QStringLiteral("TOTAL 450,00 99,99"));
        EXPECT_TRUE(out.pages.last().contains(QStringLiteral("LUCRO LIQUIDO NO PERÍODO")));
        EXPECT_EQ(w().ppReport->component(QStringLiteral("ppImage1")).tag, 1);
    }
}

// The colour at the middle of the logo box on page 1 (150 dpi) of a run of the window.
QColor logoColour(ReportWindowUnderTest& window) {
    // The PNGs go into a temporary directory that is removed on return; the page image is loaded
    // before that happens.
    QTemporaryDir dir;
    QStringList pages;
    window.reportDestination = [&](rpt::Report& r, bool) {
        pages = rpt::writePngs(*r.generate(), dir.path(), 150);
    };
    window.B_Visualiza->click();
    // At 150 dpi there are 150 / 25.4 ≈ 5.906 pixels per millimetre. The point is 6.35 + 2.6 +
    // 25.95 = 34.9 mm across, giving pixel 206, and 6.35 + 10.2 = 16.55 mm down, giving pixel 97.
    const double mm = 150 / 25.4;
    return QImage(pages.value(0))
        .pixelColor(int((6.35 + 2.6 + 51.9 / 2) * mm), int((6.35 + 20.4 / 2) * mm));
}

TEST_P(IncomeStatementReportTest, TheLogoIsReadOnceAndKeptForLaterRuns) {
    soldGroup(60);
    // The image has a single colour, so any pixel inside the logo box reads red.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // The BMP bytes go straight into SQL as a hex blob literal: X'..' for SQLite and '\x..'::bytea
    // otherwise.
    const QString literal = engine() == pdb::Engine::SQLite
                                ? "X'" + QString::fromLatin1(bmp.toHex()) + "'"
                                : "'\\x" + QString::fromLatin1(bmp.toHex()) + "'::bytea";
    c().executeNative(
        "update norva_fis.empresa set logotipo = " + literal + " where codigo_empresa = 1", {});

    // On the first run, the logo stored for company 1 shows at the centre of the box.
    EXPECT_EQ(logoColour(w()), QColor(Qt::red));
    c().executeNative(QStringLiteral("update norva_fis.empresa set logotipo = null"), {});
    EXPECT_EQ(logoColour(w()), QColor(Qt::red));  // not read again
    ReportWindowUnderTest fresh;                  // another window reads it again: none now
    showActive(&fresh);
    setJanuary(fresh);
    // White means the box stays empty when the stored logo is null.
    EXPECT_EQ(logoColour(fresh), QColor(Qt::white));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

// Instantiates the parameterised tests above; without this line no TEST_P in this file runs.
DRE_INSTANTIATE_ENGINES(IncomeStatementReportTest);

}  // namespace
}  // namespace windowtest
