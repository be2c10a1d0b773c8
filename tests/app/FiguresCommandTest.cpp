// dre figures on a small database: the JSON document it prints and its exits on bad input.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/app/DreRun.h"
#include "tests/figures/FiguresFixture.h"

namespace figurestest {
namespace {

class FiguresCommandTest : public FiguresTest {
protected:
    void SetUp() override {
        FiguresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        allowEveryUserCompanyOne();
    }

    QStringList args(const QStringList& more) {
        return QStringList{QStringLiteral("figures"),
                           QStringLiteral("--db"),
                           db->target(),
                           QStringLiteral("--empresa"),
                           QStringLiteral("1"),
                           QStringLiteral("--inicio"),
                           QStringLiteral("01/01/2024"),
                           QStringLiteral("--fim"),
                           QStringLiteral("31/01/2024"),
                           QStringLiteral("--data-base"),
                           QStringLiteral("31/01/2024"),
                           QStringLiteral("--tipo"),
                           QStringLiteral("T")} +
               more;
    }

    QJsonObject run(const QStringList& more) {
        return jsonOf(dre(args(more + QStringList{QStringLiteral("--json")})));
    }
};

TEST_P(FiguresCommandTest, PrintsParametersAndEveryResultSet) {
    stock(1, 101, december(20), 10, 10, 2.0);
    stock(1, 101, day(20), 4, 4, 2.5);
    purchase(101, 5, 15.0, day(10));
    sale(101, "V", 11, 11, 60.0, day(21));
    purchase(301, 1, 3000.0, day(3));
    sale(301, "V", 1, 1, 4000.25, day(4));

    const QJsonObject doc = run({QStringLiteral("--categorias"), QStringLiteral("1, 2")});
    const QJsonObject params = doc[QStringLiteral("parametros")].toObject();
    EXPECT_EQ(params[QStringLiteral("ALMOXARIFADOS")].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(params[QStringLiteral("CATEGORIAS")].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(params[QStringLiteral("DATA_INICIAL")].toString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(params[QStringLiteral("TIPO_DATA")].toString(), QStringLiteral("V"));
    EXPECT_FALSE(doc[QStringLiteral("sem_dados")].toBool());

    // The gross profit is the sales less initial stock, purchases and final stock of all groups.
    const QJsonArray rows = doc[QStringLiteral("Qr_Relatorio")].toArray();
    ASSERT_EQ(rows.size(), 2);
    double sales = 0, cost = 0;
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        sales += row[QStringLiteral("VENDA_VALOR")].toDouble();
        cost += row[QStringLiteral("VALOR_ESTOQUE_INICIAL")].toDouble() +
                row[QStringLiteral("COMPRA_VALOR")].toDouble() -
                row[QStringLiteral("VALOR_ESTOQUE_FINAL")].toDouble();
    }
    const QJsonObject first = rows[0].toObject();
    EXPECT_NEAR(first[QStringLiteral("LUCRO_BRUTO")].toDouble(), sales - cost, 1e-9);
    EXPECT_NEAR(first[QStringLiteral("LUCRO_BRUTO")].toDouble(), 4000.25 + 60 - 3025, 1e-9);
    EXPECT_TRUE(first[QStringLiteral("CODIGO_GRUPO")].isDouble());
    EXPECT_EQ(first[QStringLiteral("NOME_GRUPO")].toString(), QStringLiteral("Mistos"));

    for (const char* set :
         {"Qr_Recebimentos", "Qr_Pagamento", "Qr_LucroBrutoAtualizado", "Qr_LucroLiquido"})
        EXPECT_EQ(doc[QLatin1String(set)].toArray().size(), 1) << set;
    EXPECT_TRUE(doc[QStringLiteral("Qr_DespesaContabil")].toArray().isEmpty());
    const QJsonObject net = doc[QStringLiteral("Qr_LucroLiquido")].toArray()[0].toObject();
    EXPECT_NEAR(net[QStringLiteral("LUCRO_LIQUIDO")].toDouble(), 1035.25, 1e-9);
    EXPECT_EQ(net[QStringLiteral("SALDO_APURADO_PERIODO")].toDouble(), 0);
}

TEST_P(FiguresCommandTest, ConferenciaShowsWhatDoesNotRollForward) {
    stock(1, 101, december(20), 10, 10, 2.0);  // opening 10 at 2.00
    stock(1, 101, day(20), 6, 6, 2.0);         // closing 6: one unit more than the sale explains
    sale(101, "V", 3, 3, 30.0, day(21));
    purchase(301, 2, 8.0, day(3));  // group 30 bought and sold what it had: it rolls forward
    sale(301, "V", 2, 2, 12.0, day(4));

    const QJsonObject doc = run({});
    const QJsonArray rows = doc[QStringLiteral("Qr_Relatorio")].toArray();
    const QJsonArray check = doc[QStringLiteral("conferencia")].toArray();
    ASSERT_EQ(check.size(), rows.size());
    const struct {
        int group;
        double weight, value;
    } expected[] = {{kMixed, 1, 2}, {kProducts, 0, 0}};
    for (int i = 0; i < check.size(); ++i) {
        const QJsonObject g = check[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(g[QStringLiteral("CODIGO_GRUPO")], rows[i][QStringLiteral("CODIGO_GRUPO")]);
        EXPECT_EQ(g[QStringLiteral("NOME_GRUPO")], rows[i][QStringLiteral("NOME_GRUPO")]);
        EXPECT_EQ(g[QStringLiteral("CODIGO_GRUPO")].toInt(), expected[i].group);
        EXPECT_DOUBLE_EQ(g[QStringLiteral("DIFERENCA_PESO")].toDouble(), expected[i].weight);
        EXPECT_DOUBLE_EQ(g[QStringLiteral("DIFERENCA_VALOR")].toDouble(), expected[i].value);
    }
}

// A scheduled run and a user on one database: each run's lists are its own.
TEST_P(FiguresCommandTest, RunsAtOnceGiveTheirSerialFigures) {
    stock(1, 101, december(20), 10, 10, 2.0);
    stock(2, 101, december(20), 7, 7, 3.0);
    stock(2, 301, december(20), 2, 2, 500.0);
    sale(101, "V", 3, 3, 60.0, day(21));
    const QList<QStringList> lists{
        args({QStringLiteral("--almoxarifados"), QStringLiteral("1"), QStringLiteral("--json")}),
        args({QStringLiteral("--almoxarifados"), QStringLiteral("2"), QStringLiteral("--json")}),
        args({QStringLiteral("--almoxarifados"), QStringLiteral("1,2"),
              QStringLiteral("--categorias"), QStringLiteral("1,2"), QStringLiteral("--json")})};
    QStringList serial;
    for (const QStringList& a : lists) serial << dre(a).out;
    ASSERT_NE(serial[0], serial[1]);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QList<DreRun> together = dreAtOnce(lists + lists);
        for (qsizetype k = 0; k < together.size(); ++k) {
            EXPECT_EQ(together[k].exitCode, 0) << together[k].err.toStdString();
            EXPECT_EQ(together[k].out, serial[k % lists.size()]) << k;
        }
    }
}

TEST_P(FiguresCommandTest, NoRowIsNotAnError) {
    const QJsonObject doc = run({});
    EXPECT_TRUE(doc[QStringLiteral("sem_dados")].toBool());
    EXPECT_EQ(doc[QStringLiteral("mensagem")].toString(),
              QString::fromUtf8("Atenção! Não há dados para a Impressão do Relatório para os "
                                "parâmetros informados!."));
    EXPECT_TRUE(doc[QStringLiteral("Qr_Relatorio")].toArray().isEmpty());
    EXPECT_TRUE(doc[QStringLiteral("conferencia")].isArray());
    EXPECT_TRUE(doc[QStringLiteral("conferencia")].toArray().isEmpty());
    EXPECT_EQ(doc[QStringLiteral("Qr_LucroLiquido")].toArray().size(), 1);
}

TEST_P(FiguresCommandTest, RefusesBadInputWithExitTwoAndNoDocument) {
    const struct {
        QStringList options;
        const char* message;  // the window's message on stderr, when it is the window that refuses
    } cases[] = {
        {{QStringLiteral("--inicio"), QStringLiteral("2024-01-01")}, nullptr},
        {{QStringLiteral("--fim"), QStringLiteral("31/02/2024")}, nullptr},
        {{QStringLiteral("--conta"), QStringLiteral("dez")}, nullptr},
        {{QStringLiteral("--almoxarifados"), QStringLiteral("1,x")}, nullptr},
        {{QStringLiteral("--relativo"), QStringLiteral("Z")}, nullptr},
        {{QStringLiteral("--tipo"), QStringLiteral("PM")}, nullptr},
        {{QStringLiteral("--grupo"), QStringLiteral("10")}, nullptr},   // no family: no group field
        {{QStringLiteral("--empresa"), QStringLiteral("7")}, nullptr},  // not in the company list
        {{QStringLiteral("--desconhecida"), QStringLiteral("1")}, nullptr},
        {{QStringLiteral("--fim"), QStringLiteral("01/12/2023")},
         "ATENÇÃO: A data final deve ser maior ou igual a data inicial."},
        {{QStringLiteral("--almoxarifados"), QString()},
         "Atenção! O Almoxarifado deve ser informado!."},
        {{QStringLiteral("--familia"), QStringLiteral("99")},
         "Família inválida ou não cadastrada!"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.options.join(u' ').toStdString());
        const DreRun r = dre(args(bad.options + QStringList{QStringLiteral("--json")}));
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        if (bad.message) {
            EXPECT_EQ(r.err, QString::fromUtf8(bad.message) + u'\n');
        }
    }
    EXPECT_EQ(dre(args({})).exitCode, 2);  // without an output
}

DRE_INSTANTIATE_ENGINES(FiguresCommandTest);

}  // namespace
}  // namespace figurestest
