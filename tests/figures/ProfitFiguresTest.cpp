// The figures below the group table: receipt and payment adjustments, expenses by account, the
// updated gross profit and the net profit, opened by the chain when the movement query opens.
#include <functional>

#include "tests/figures/FiguresFixture.h"

namespace figurestest {
namespace {

// The helpers insert finance rows through the fixture's insert and draw every receipt, payment,
// instruction, invoice and allocation key from nextKey_, so repeated calls never collide. Each
// test then calls openMovement and reads the figure queries through num and expenses.
class ProfitFiguresTest : public FiguresTest {
protected:
    // A receivable title, settled (it has a settlement type).
    void receivable(int title, int local = 1, int company = 1) {
        // The amount is fixed at 1000, issued in December, due on day 10, with settlement type 1.
        // Company and local company default to 1; a test passes local to place a title in another
        // local company.
        insert("norva_fin.titulo_receber", {{"sequencial_titulo_receber", title},
                                            {"codigo_empresa", company},
                                            {"codigo_empresa_local", local},
                                            {"sequencial_especie_titulo", 1},
                                            {"valor", 1000.0},
                                            {"data_emissao", december(1)},
                                            {"data_vencimento", day(10)},
                                            {"codigo_tipo_baixa", 1}});
    }
    // A receipt in one of the three receipt tables; the invoice table takes a settlement type.
    void receipt(const char* table, int title, const QDateTime& when, QVariant desconto1,
                 QVariant desconto2 = QVariant(), double acrescimo1 = 0, int settlement = 1) {
        const QString t = QString::fromLatin1(table);
        // The table is picked by its name's suffix. A "fatura" table gets its own key column and
        // the settlement type. A "cheque" table uses the cheque key column. Any other table uses
        // sequencial_recebimento.
        if (t.endsWith(QLatin1String("fatura"))) {
            insert(table, {{"sequencial_recebimento_fatura", nextKey_++},
                           {"sequencial_titulo_receber", title},
                           {"codigo_tipo_baixa", settlement},
                           {"data", when},
                           {"acrescimo1", acrescimo1},
                           {"desconto1", desconto1},
                           {"desconto2", desconto2}});
            // Returning here keeps the invoice row from also being inserted by the generic branch
            // below.
            return;
        }
        const char* key = t.endsWith(QLatin1String("cheque")) ? "sequencial_recebimento_cheque"
                                                              : "sequencial_recebimento";
        insert(table, {{key, nextKey_++},
                       {"sequencial_titulo_receber", title},
                       {"data", when},
                       {"acrescimo1", acrescimo1},
                       {"desconto1", desconto1},
                       {"desconto2", desconto2}});
    }
    // Overload for the plain receipt table. desconto1 defaults to 0.0 and desconto2 to a null
    // QVariant, so a bare call stores a zero first discount and a null second one.
    void receipt(int title, const QDateTime& when, QVariant desconto1 = 0.0,
                 QVariant desconto2 = QVariant(), double acrescimo1 = 0) {
        receipt("norva_fin.recebimento_titulo", title, when, desconto1, desconto2, acrescimo1);
    }
    // An outgoing invoice in the state situacao, linked to the receivable title.
    void invoiceOfTitle(int title, const char* situacao) {
        // The invoice takes its key from the same counter as the other rows, and the relationship
        // row then ties that key to the title.
        const int invoice = nextKey_++;
        insert("norva_mat.nota_saida", {{"sequencial_nota_saida", invoice},
                                        {"codigo_empresa", 1},
                                        {"data_emissao", day(2)},
                                        {"situacao", QString::fromLatin1(situacao)}});
        insert("norva_fin.relacionamento_titulo_receber",
               {{"sequencial_titulo_receber", title}, {"sequencial_nota_saida", invoice}});
    }
    // The amount is stored as text in complemento, for example "15.19". The tests pass the
    // collection instruction codes 91 to 94.
    void instruction(int title, int code, const QDateTime& when, const char* amount) {
        insert("norva_fin.instrucao_titulo", {{"sequencial_instrucao_titulo", nextKey_++},
                                              {"sequencial_titulo_receber", title},
                                              {"codigo_instrucao_cobranca", code},
                                              {"data", when},
                                              {"complemento", QString::fromLatin1(amount)}});
    }

    // The defaults describe a title with origem "M" and approval "A", worth 1000, in local company
    // 1, issued and created on day 5 and due on day 10. Tests use designated initializers to
    // change only the fields under check.
    struct Payable {
        int title;
        double valor = 1000;
        QDateTime emissao = day(5), vencimento = day(10), criacao = day(5);
        int local = 1;
        const char* origem = "M";
        const char* aprovacao = "A";
        double abatimento = 0, taxaBoleto = 0;
    };
    void payable(const Payable& p) {
        insert("norva_fin.titulo_pagar", {{"sequencial_titulo_pagar", p.title},
                                          {"codigo_empresa", 1},
                                          {"codigo_empresa_local", p.local},
                                          {"sequencial_especie_titulo", 1},
                                          {"origem", QString::fromLatin1(p.origem)},
                                          {"situacao_aprovacao", QString::fromLatin1(p.aprovacao)},
                                          {"valor", p.valor},
                                          {"abatimento", p.abatimento},
                                          {"taxa_boleto", p.taxaBoleto},
                                          {"data_emissao", p.emissao},
                                          {"data_vencimento", p.vencimento},
                                          {"data_criacao", p.criacao}});
    }
    // desconto1 is a QVariant so a test could store null. It defaults to 0.0.
    void payment(int title, const QDateTime& when, double net, double acrescimo1 = 0,
                 QVariant desconto1 = 0.0) {
        insert("norva_fin.pagamento_titulo", {{"sequencial_pagamento", nextKey_++},
                                              {"sequencial_titulo_pagar", title},
                                              {"data", when},
                                              {"valor_liquido", net},
                                              {"acrescimo1", acrescimo1},
                                              {"desconto1", desconto1}});
    }
    // settlement is written to codigo_tipo_baixa. The tests use 1 and 2, which their comments mark
    // 'D' (counted) and 'V' (left out).
    void invoicePayment(int title, int settlement, const QDateTime& when, double net,
                        double acrescimo1 = 0) {
        insert("norva_fin.pagamento_fatura", {{"sequencial_pagamento_fatura", nextKey_++},
                                              {"sequencial_titulo_pagar", title},
                                              {"codigo_tipo_baixa", settlement},
                                              {"data", when},
                                              {"valor_liquido", net},
                                              {"acrescimo1", acrescimo1}});
    }
    // codigo_empenho holds the account the share of the title goes to, and valor the share itself.
    void allocation(int title, int account, double valor) {
        insert("norva_fin.custo_titulo_pagar", {{"sequencial_custo_titulo", nextKey_++},
                                                {"sequencial_titulo_pagar", title},
                                                {"codigo_empenho", account},
                                                {"valor", valor}});
    }

    // Reads the column of the query's current row as a float, so the query must already be open
    // and positioned.
    double num(pdb::Query& q, const char* column) {
        return q.fieldByName(QString::fromLatin1(column)).asFloat();
    }

    // The expense rows as (account or -1 for none, value).
    QList<std::pair<int, double>> expenses() {
        QList<std::pair<int, double>> out;
        pdb::Query& q = data_->Qr_DespesaContabil;
        // Walks the query from first to eof, which leaves it at eof. Any later direct read must
        // reposition it.
        for (q.first(); !q.eof(); q.next()) {
            const pdb::Field account = q.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
            // A null account is mapped to -1 so the test can write rows without an account as
            // plain pairs.
            out << std::pair{account.isNull() ? -1 : int(account.asInteger()), num(q, "VALOR")};
        }
        return out;
    }

    // Empties only the receipt side before each abatement case: receipts, instructions,
    // relationships and invoices first, then the receivable titles. This lets the next case insert
    // title 1 again under the same key. Payable rows are kept.
    void clearFinance() {
        for (const char* table :
             {"norva_fin.recebimento_titulo", "norva_fin.recebimento_titulo_cheque",
              "norva_fin.recebimento_fatura", "norva_fin.instrucao_titulo",
              "norva_fin.relacionamento_titulo_receber", "norva_mat.nota_saida",
              "norva_fin.titulo_receber"})
            c().execute(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
    }
};

using Expenses = QList<std::pair<int, double>>;

TEST_P(ProfitFiguresTest, LocalCompanyZeroCountsEveryLocalCompany) {
    // Each local company gets one receivable with a receipt surcharge equal to its number and one
    // payable paid 100 times its number with a discount of 10 times its number.
    for (int local : {1, 2}) {
        receivable(local, local);
        receipt(local, day(10), 0.0, QVariant(), local);
        payable({.title = local, .local = local});
        payment(local, day(10), 100.0 * local, 0, 10.0 * local);
    }
    struct Case {
        double local;
        double receiptSurcharge, paymentDiscount;
        Expenses expenses;
    };
    // Local 0 sums both companies: surcharge 1 + 2 = 3, discount 10 + 20 = 30, expense 100 + 200 =
    // 300. Local 1 and local 2 each keep only their own row.
    const Case cases[] = {
        {0, 3, 30, {{-1, 300}}}, {1, 1, 10, {{-1, 100}}}, {2, 2, 20, {{-1, 200}}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.local);
        data_->choices.codigoEmpresaLocal = k.local;
        openMovement();
        EXPECT_DOUBLE_EQ(num(data_->Qr_Recebimentos, "ACRESCIMO"), k.receiptSurcharge);
        EXPECT_DOUBLE_EQ(num(data_->Qr_Pagamento, "PAGAMENTO_DESCONTO"), k.paymentDiscount);
        EXPECT_EQ(expenses(), k.expenses);
    }
}

TEST_P(ProfitFiguresTest, NothingPaidAfterTheBaseDateCounts) {
    receivable(1);
    // Receipt surcharges 1 on day 10 and 2 on day 20. Title 1's payments are 100 with discount 1
    // on day 10 and 200 with discount 2 on day 20.
    receipt(1, day(10), 0.0, QVariant(), 1);
    receipt(1, day(20), 0.0, QVariant(), 2);
    payable({.title = 1, .vencimento = day(10)});
    payment(1, day(10), 100, 0, 1.0);
    payment(1, day(20), 200, 0, 2.0);
    payable({.title = 2, .vencimento = day(12)});
    payment(2, december(18), 50);  // paid before the period
    struct Case {
        QDateTime base;
        const char* tipoData;
        double receiptSurcharge, paymentDiscount;
        Expenses expenses;
    };
    // Base day 31 keeps everything: 1 + 2 = 3, 1 + 2 = 3, and 100 + 200 + 50 = 350. Base day 15
    // keeps the day-10 rows plus the December payment: 1, 1, 100 + 50 = 150. A December base keeps
    // only the 50 under "V" and no expense at all under "B".
    const Case cases[] = {
        {day(31), "V", 3, 3, {{-1, 350}}},
        {day(15), "V", 1, 1, {{-1, 150}}},
        {december(20), "V", 0, 0, {{-1, 50}}},
        {december(20), "B", 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base.toString().toStdString() + k.tipoData);
        data_->choices.dataBase = k.base;
        data_->choices.tipoData = QString::fromLatin1(k.tipoData);
        openMovement();
        EXPECT_DOUBLE_EQ(num(data_->Qr_Recebimentos, "ACRESCIMO"), k.receiptSurcharge);
        EXPECT_DOUBLE_EQ(num(data_->Qr_Pagamento, "PAGAMENTO_DESCONTO"), k.paymentDiscount);
        EXPECT_EQ(expenses(), k.expenses);
    }
}

TEST_P(ProfitFiguresTest, PaymentsAreSplitOverAllocationsAndOnlyListedAccountsAreLeftOut) {
    // Title 1's 1000 is split 600/400 between accounts 10 and 20. Its payment of 500 is therefore
    // split 500 × 600 / 1000 = 300 and 500 × 400 / 1000 = 200. Title 2 has no allocation, so its
    // 500 shows under -1.
    payable({.title = 1, .valor = 1000});
    allocation(1, 10, 600);
    allocation(1, 20, 400);
    payment(1, day(10), 500);
    payable({.title = 2, .valor = 800});  // no allocation
    payment(2, day(10), 500);
    struct Case {
        const char* what;
        double account;
        QList<int> excluded;
        Expenses expenses;
    };
    const Case cases[] = {
        {"every account, the one without account last", 0, {}, {{10, 300}, {20, 200}, {-1, 500}}},
        {"one account chosen", 20, {}, {{20, 200}}},
        {"leaving out account 10 keeps the payment without account",
         0,
         {10},
         {{20, 200}, {-1, 500}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        data_->choices.codigoEmpenho = k.account;
        // Every case writes its own excluded list, the empty one included, so no case inherits the
        // previous case's exclusions.
        report::writeInList(report::kExcludedAccounts, k.excluded);
        openMovement();
        EXPECT_EQ(expenses(), k.expenses);
    }
}

TEST_P(ProfitFiguresTest, SharesAndTotalOfTheExpenses) {
    // Two titles of 100, each allocated whole to its own account and paid 1 and 2. The total is 3,
    // and the shares are 1/3 and 2/3, given as 33.333 and 66.667.
    for (int account : {10, 20}) {
        payable({.title = account, .valor = 100});
        allocation(account, account, 100);
        payment(account, day(10), account / 10.0);
    }
    openMovement();
    pdb::Query& q = data_->Qr_DespesaContabil;
    // The assertion stops the test before q.next() reads a second row that might not exist.
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_DOUBLE_EQ(num(q, "PERCENTUAL"), 33.333);
    EXPECT_DOUBLE_EQ(num(q, "VALOR_TOTAL"), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CONTA_CONTABIL")).asString(),
              QStringLiteral("Conta 10"));
    // Moves to account 20's row. VALOR_TOTAL repeats the same total on every row.
    q.next();
    EXPECT_DOUBLE_EQ(num(q, "PERCENTUAL"), 66.667);
    EXPECT_DOUBLE_EQ(num(q, "VALOR_TOTAL"), 3);
    EXPECT_TRUE(data_->ppRegion1Visible);
    // The net profit takes the total of the expenses.
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroLiquido, "LUCRO_LIQUIDO"), -3);
}

TEST_P(ProfitFiguresTest, ExpensePeriodFollowsTheChosenDate) {
    // Title 1 issued and paid in January, due in February, created in December.
    payable({.title = 1,
             .emissao = day(5),
             .vencimento = day(10, 2),
             .criacao = december(28).addSecs(23 * 3600)});
    // Title 1 issued and paid in January, due in February, created late on 28 December.
    payment(1, day(20), 100);
    // Title 2 issued in December and paid then, due in January, created late on 31 January.
    payable({.title = 2, .emissao = december(1), .vencimento = day(15), .criacao = day(31, 1, 14)});
    payment(2, december(20), 10);
    // Titles 3 and 4 issued in December, paid in January, due in February, created in January;
    // 3 was converted by the base date and never counts, 4 after it.
    payable({.title = 3, .emissao = december(10), .vencimento = day(20, 2)});
    payment(3, day(10), 1000);
    payable({.title = 4, .emissao = december(10), .vencimento = day(20, 2)});
    payment(4, day(10), 3000);
    insert("norva_fin.conversao_titulo_pagar",
           {{"sequencial_conversao", 1}, {"codigo_empresa", 1}, {"data", day(31)}});
    insert("norva_fin.conversao_titulo_pagar",
           {{"sequencial_conversao", 2}, {"codigo_empresa", 1}, {"data", day(1, 2)}});
    insert("norva_fin.item_conversao_pagar",
           {{"sequencial_conversao", 1}, {"sequencial_titulo_origem", 3}});
    insert("norva_fin.item_conversao_pagar",
           {{"sequencial_conversao", 2}, {"sequencial_titulo_origem", 4}});
    // "B" keeps titles 1 and 4 (100 + 3000). "E" keeps only title 1, issued in January. "V" keeps
    // only title 2, due in January. "C" keeps titles 2 and 4, created in January (10 + 3000). "X"
    // keeps none. Title 3 never counts because its conversion falls on day 31; title 4's falls on
    // 1 February.
    const std::pair<const char*, Expenses> cases[] = {
        {"B", {{-1, 3100}}}, {"E", {{-1, 100}}}, {"V", {{-1, 10}}}, {"C", {{-1, 3010}}}, {"X", {}}};
    for (const auto& [tipo, expected] : cases) {
        SCOPED_TRACE(tipo);
        data_->choices.tipoData = QString::fromLatin1(tipo);
        openMovement();
        EXPECT_EQ(expenses(), expected);
        // The expense region is shown exactly when there is at least one expense row.
        EXPECT_EQ(data_->ppRegion1Visible, !expected.isEmpty());
    }
}

TEST_P(ProfitFiguresTest, PaymentAdjustmentsAreTruncatedPerRow) {
    payable({.title = 1});
    // Each surcharge of 0.019 is truncated to 0.01 per row, and the discount 1.005 to 1.00.
    payment(1, day(10), 10, 0.019, 1.005);
    payment(1, day(11), 10, 0.019);
    invoicePayment(1, 1, day(12), 10, 0.5);  // settlement 'D': counts
    invoicePayment(1, 2, day(12), 10, 5);    // settlement 'V': left out
    payable({.title = 2, .origem = "X"});
    payment(2, day(10), 10, 100);
    payable({.title = 3, .aprovacao = "R"});
    payment(3, day(10), 10, 100);
    // A bank fee counts on a title issued in the period that has an abatement.
    payable({.title = 4, .emissao = day(8), .abatimento = 1, .taxaBoleto = 2.5});
    payable({.title = 5, .emissao = day(8), .abatimento = 0, .taxaBoleto = 7});
    openMovement();
    // 0.01 + 0.01 from the two payments, 0.5 from the settlement-1 invoice payment, and 2.5 from
    // title 4's bank fee. The settlement-2 row, titles 2 and 3 (origem "X" and approval "R"), and
    // title 5 with no abatement add nothing.
    EXPECT_NEAR(num(data_->Qr_Pagamento, "PAGAMENTO_ACRESCIMO"), 0.01 + 0.01 + 0.5 + 2.5, 1e-9);
    EXPECT_NEAR(num(data_->Qr_Pagamento, "PAGAMENTO_DESCONTO"), 1.0, 1e-9);
}

TEST_P(ProfitFiguresTest, ReceiptsOfEveryKindAndTheirDiscounts) {
    receivable(1);
    receipt("norva_fin.recebimento_titulo", 1, day(10), 1.0, 2.0, 0.25);
    receipt("norva_fin.recebimento_titulo_cheque", 1, day(11), 4.0, QVariant(), 0.5);
    receipt("norva_fin.recebimento_fatura", 1, day(12), 8.0, QVariant(), 1, 1);   // 'D'
    receipt("norva_fin.recebimento_fatura", 1, day(12), 16.0, QVariant(), 2, 2);  // 'V'
    receipt("norva_fin.recebimento_titulo", 1, day(1, 2), 32.0);                  // February
    openMovement();
    // Discounts 1 + 2 + 4 + 8 = 15. Surcharges 0.25 + 0.5 + 1 = 1.75. The settlement-2 invoice
    // receipt and the February receipt are left out of both.
    EXPECT_DOUBLE_EQ(num(data_->Qr_Recebimentos, "DESCONTO"), 15);
    EXPECT_DOUBLE_EQ(num(data_->Qr_Recebimentos, "ACRESCIMO"), 1.75);
}

TEST_P(ProfitFiguresTest, AbatementsCountOncePerTitle) {
    struct Case {
        const char* what;
        std::function<void()> rows;
        double discount;
    };
    // With code 93 the abatement of 50 counts once, not once per receipt. With code 91 and
    // discounts adding up to the abatement, the figure is the abatement alone. With code 92 and
    // discounts short of it, discounts and abatement add: 30 + 10 + 50 = 90.
    const Case cases[] = {
        {"partial abatement with two receipts counts once",
         [&] {
             receipt(1, day(10));
             receipt(1, day(20));
             instruction(1, 93, day(5), "50");
         },
         50},
        {"full abatement met by discounts 30 + 20",
         [&] {
             receipt(1, day(10), 30.0, 20.0);
             instruction(1, 91, day(5), "50");
         },
         50},
        {"full abatement met by discounts 10.63 + 4.56, a sum binary floats miss",
         [&] {
             receipt(1, day(10), 10.63, 4.56);
             instruction(1, 91, day(5), "15.19");
         },
         15.19},
        {"full abatement not met by discounts 30 + 10",
         [&] {
             receipt(1, day(10), 30.0, 10.0);
             instruction(1, 92, day(5), "50");
         },
         90},
        {"full abatement met by a discount held whole in desconto1",
         [&] {
             receipt(1, day(10), 50.0, QVariant());
             instruction(1, 91, day(5), "50");
         },
         50},
        {"instruction after the base date",
         [&] {
             receipt(1, day(10));
             instruction(1, 93, day(1, 2), "50");
         },
         0},
        {"instruction that returns the title",
         [&] {
             receipt(1, day(10));
             instruction(1, 94, day(5), "50");
         },
         0},
        {"abatement of a title without receipt in the period",
         [&] {
             receipt(1, day(1, 2));
             instruction(1, 93, day(5), "50");
         },
         0},
        {"title of a cancelled invoice",
         [&] {
             receipt(1, day(10), 5.0);
             instruction(1, 93, day(5), "50");
             invoiceOfTitle(1, "C");
         },
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Cleared before every case because each case builds on the same title 1.
        clearFinance();
        receivable(1);
        k.rows();
        openMovement();
        EXPECT_DOUBLE_EQ(num(data_->Qr_Recebimentos, "DESCONTO"), k.discount);
    }
}

// A month looks each receipt's and payment's title, and each expense title's payments, up by
// key; a year joins the period's rows to the titles. Both keep exactly the rows of the figures.
TEST_P(ProfitFiguresTest, TitlesPassTheSameTestsInAMonthAndInAYear) {
    receivable(1);
    // Title 2 belongs to company 2, and title 3 carries an invoice in situation "R".
    receivable(2, 1, 2);
    receivable(3);
    invoiceOfTitle(3, "R");
    for (int title : {1, 2, 3}) {
        receipt(title, day(10), 1.0 * title);
        receipt("norva_fin.recebimento_titulo_cheque", title, day(11), 10.0 * title);
        receipt("norva_fin.recebimento_fatura", title, day(12), 100.0 * title, QVariant(), 0, 1);
    }
    payable({.title = 1});
    payable({.title = 2, .origem = "X"});
    payable({.title = 3, .aprovacao = "R"});
    for (int title : {1, 2, 3}) {
        payment(title, day(10), 10, 0, 1.0 * title);
        invoicePayment(title, 1, day(12), 10, 10.0 * title);
        invoicePayment(title, 2, day(12), 10, 100.0 * title);  // settlement 'V': left out
    }
    // The two starts, day(1) and 1 February, take the month path and the year path described
    // above, and both must give the same figures.
    const QDateTime starts[] = {day(1), QDateTime(QDate(2023, 2, 1), QTime(0, 0))};
    for (const QDateTime& start : starts) {
        SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
        report::MovementParams p = january();
        p.dataInicial = start;
        openMovement(p);
        // Only title 1 counts in the receipt discounts: 1 + 10 + 100 = 111. On the payment side,
        // title 1 gives discount 1 and the settlement-1 invoice surcharge 10.
        EXPECT_DOUBLE_EQ(num(data_->Qr_Recebimentos, "DESCONTO"), 111);
        EXPECT_DOUBLE_EQ(num(data_->Qr_Pagamento, "PAGAMENTO_DESCONTO"), 1);
        EXPECT_DOUBLE_EQ(num(data_->Qr_Pagamento, "PAGAMENTO_ACRESCIMO"), 10);
        // Expenses keep every title but the rejected one, and all its payments.
        EXPECT_EQ(expenses(), (Expenses{{-1, 60}}));
    }
}

// Gross profit 1000 on sales of 4000, customer discounts 100 and interest 20, supplier
// discounts 30 and interest 10, expenses 500.
TEST_P(ProfitFiguresTest, TheFiguresTogether) {
    // A purchase of 3000 and a sale of 4000 give a gross profit of 1000. The updated gross profit
    // is 1000 − 100 + 20 + 30 − 10 = 940, and the net profit is 940 − 500 = 440, or 440 / 4000 =
    // 11 % of sales.
    purchase(301, 1, 3000.0, day(3));
    sale(301, "V", 1, 1, 4000.0, day(4));
    receivable(1);
    receipt(1, day(10), 100.0, QVariant(), 20);
    payable({.title = 1, .valor = 500});
    payment(1, day(10), 500, 10, 30.0);
    openMovement();
    EXPECT_DOUBLE_EQ(num(data_->Qr_Relatorio, "LUCRO_BRUTO"), 1000);
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroBrutoAtualizado, "LUCRO_BRUTO"), 1000);
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroBrutoAtualizado, "LUCRO_BRUTO_ATUALIZADO"), 940);
    pdb::Query& net = data_->Qr_LucroLiquido;
    EXPECT_DOUBLE_EQ(num(net, "LUCRO_BRUTO"), 940);
    EXPECT_DOUBLE_EQ(num(net, "LUCRO_LIQUIDO"), 440);
    EXPECT_DOUBLE_EQ(num(net, "TRANSF_LUCROS_PREJUIZOS"), 440);
    EXPECT_DOUBLE_EQ(num(net, "SALDO_APURADO_PERIODO"), 0);
    EXPECT_NEAR(num(net, "PERC_SOBRE_FATURAMENTO"), 11, 1e-9);
    EXPECT_TRUE(data_->ppRegion1Visible);
}

TEST_P(ProfitFiguresTest, AnEmptyMovementStillRunsTheChainWithZeros) {
    payable({.title = 1});
    payment(1, day(10), 500, 10);
    openMovement();  // no group has any figure
    ASSERT_TRUE(data_->Qr_Relatorio.isEmpty());
    // Without sales, the payment surcharge of 10 alone gives −10 updated gross profit and −10 −
    // 500 = −510 net. The share of sales stays 0 instead of dividing by zero sales.
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroBrutoAtualizado, "LUCRO_BRUTO_ATUALIZADO"), -10);
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroLiquido, "LUCRO_LIQUIDO"), -510);
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroLiquido, "PERC_SOBRE_FATURAMENTO"), 0);

    // With the payment gone there is no expense row, so the region hides and the net profit falls
    // to 0.
    c().execute(QStringLiteral("delete from norva_fin.pagamento_titulo"));
    openMovement();
    EXPECT_FALSE(data_->ppRegion1Visible);
    EXPECT_DOUBLE_EQ(num(data_->Qr_LucroLiquido, "LUCRO_LIQUIDO"), 0);
}

DRE_INSTANTIATE_ENGINES(ProfitFiguresTest);

}  // namespace
}  // namespace figurestest
