// dre figures on a small database: the JSON document it prints and its exits on bad input.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/CommandLine.h"
#include "app/FiguresCommand.h"
#include "platform/db/DbError.h"
#include "tests/figures/FiguresFixture.h"

namespace figurestest {
namespace {

class FiguresCommandTest : public FiguresTest {
protected:
    // HasFatalFailure stops setup only on fatal failures, unlike the error tests, which stop on
    // any failure.
    void SetUp() override {
        FiguresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Links user "*" to company 1, the company passed with --empresa.
        insert("norva.usuario_empresa", {{"usuario", QStringLiteral("*")}, {"codigo_empresa", 1}});
        // The command puts its own "Data_Base" on its own connection.
        data_.reset();
        database_.reset();
    }

    // Valid base arguments for company 1 over one month; each test appends its own options after
    // them.
    QStringList args(const QStringList& more) {
        return QStringList{QStringLiteral("--db"),        db_->target(),
                           QStringLiteral("--empresa"),   QStringLiteral("1"),
                           QStringLiteral("--inicio"),    QStringLiteral("01/01/2024"),
                           QStringLiteral("--fim"),       QStringLiteral("31/01/2024"),
                           QStringLiteral("--data-base"), QStringLiteral("31/01/2024"),
                           QStringLiteral("--tipo"),      QStringLiteral("T")} +
               more;
    }

    QJsonObject run(const QStringList& more) {
        testing::internal::CaptureStdout();
        // --json is always appended, and the command's stdout is captured so it can be parsed.
        const int rc = runFigures(args(more + QStringList{QStringLiteral("--json")}));
        const std::string text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
        // On a parse failure the error is already recorded, and the object returned is empty.
        return doc.object();
    }
};

TEST_P(FiguresCommandTest, PrintsParametersAndEveryResultSet) {
    int argc = 1;
    char name[] = "figurestests";
    char* argv[] = {name};
    // A QCoreApplication exists for the duration of this test's command run.
    QCoreApplication app(argc, argv);
    stock(1, 101, december(20), 10, 10, 2.0);
    stock(1, 101, day(20), 4, 4, 2.5);
    purchase(101, 5, 15.0, day(10));
    sale(101, "V", 11, 11, 60.0, day(21));
    purchase(301, 1, 3000.0, day(3));
    sale(301, "V", 1, 1, 4000.25, day(4));

    const QJsonObject doc = run({QStringLiteral("--categorias"), QStringLiteral("1, 2")});
    const QJsonObject params = doc[QStringLiteral("parametros")].toObject();
    // --almoxarifados is not passed, yet the parameters list warehouses 1 and 2. The "1, 2"
    // categories come back as integers, with the space ignored.
    EXPECT_EQ(params[QStringLiteral("ALMOXARIFADOS")].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(params[QStringLiteral("CATEGORIAS")].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(params[QStringLiteral("DATA_INICIAL")].toString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(params[QStringLiteral("TIPO_DATA")].toString(), QStringLiteral("V"));
    EXPECT_FALSE(doc[QStringLiteral("sem_dados")].toBool());

    // The gross profit is the sales less initial stock, purchases and final stock of all groups.
    const QJsonArray rows = doc[QStringLiteral("Qr_Relatorio")].toArray();
    // The two products give two group rows.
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
    // Sales 4000.25 + 60 = 4060.25, less the 3025 cost of both products. Only the first row
    // carries this total.
    EXPECT_NEAR(first[QStringLiteral("LUCRO_BRUTO")].toDouble(), 4000.25 + 60 - 3025, 1e-9);
    EXPECT_TRUE(first[QStringLiteral("CODIGO_GRUPO")].isDouble());
    EXPECT_EQ(first[QStringLiteral("NOME_GRUPO")].toString(), QStringLiteral("Mistos"));

    for (const char* set :
         {"Qr_Recebimentos", "Qr_Pagamento", "Qr_LucroBrutoAtualizado", "Qr_LucroLiquido"})
        EXPECT_EQ(doc[QLatin1String(set)].toArray().size(), 1) << set;
    EXPECT_TRUE(doc[QStringLiteral("Qr_DespesaContabil")].toArray().isEmpty());
    const QJsonObject net = doc[QStringLiteral("Qr_LucroLiquido")].toArray()[0].toObject();
    // 1035.25 is the gross profit 4060.25 - 3025. This fits the empty Qr_DespesaContabil and a
    // zero SALDO_APURADO_PERIODO.
    EXPECT_NEAR(net[QStringLiteral("LUCRO_LIQUIDO")].toDouble(), 1035.25, 1e-9);
    EXPECT_EQ(net[QStringLiteral("SALDO_APURADO_PERIODO")].toDouble(), 0);
}

TEST_P(FiguresCommandTest, NoRowIsNotAnError) {
    int argc = 1;
    char name[] = "figurestests";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    // An empty database still exits with 0 and valid JSON, with sem_dados set and one net-profit
    // row.
    const QJsonObject doc = run({});
    EXPECT_TRUE(doc[QStringLiteral("sem_dados")].toBool());
    EXPECT_TRUE(doc[QStringLiteral("Qr_Relatorio")].toArray().isEmpty());
    EXPECT_EQ(doc[QStringLiteral("Qr_LucroLiquido")].toArray().size(), 1);
}

TEST_P(FiguresCommandTest, RefusesBadInput) {
    // In order: wrong date format, a day that does not exist, a non-numeric account, a non-numeric
    // warehouse, an unknown value for --relativo, an unknown type, an end before the start, an
    // empty warehouse list and an unknown option.
    const QStringList cases[] = {
        {QStringLiteral("--inicio"), QStringLiteral("2024-01-01")},
        {QStringLiteral("--fim"), QStringLiteral("31/02/2024")},
        {QStringLiteral("--conta"), QStringLiteral("dez")},
        {QStringLiteral("--almoxarifados"), QStringLiteral("1,x")},
        {QStringLiteral("--relativo"), QStringLiteral("Z")},
        {QStringLiteral("--tipo"), QStringLiteral("PM")},
        {QStringLiteral("--fim"), QStringLiteral("01/12/2023")},  // before the start
        {QStringLiteral("--almoxarifados"), QString()},           // no warehouse
        {QStringLiteral("--desconhecida"), QStringLiteral("1")},
    };
    for (const QStringList& bad : cases) {
        SCOPED_TRACE(bad.join(u' ').toStdString());
        // Each case is appended after the valid base arguments, and each must throw UsageError
        // rather than return an exit code.
        EXPECT_THROW(runFigures(args(bad + QStringList{QStringLiteral("--json")})), UsageError);
    }
    // Valid arguments without --json are refused as well.
    EXPECT_THROW(runFigures(args({})), UsageError);  // without --json
}

// Registers the command tests once for each supported database engine.
DRE_INSTANTIATE_ENGINES(FiguresCommandTest);

}  // namespace
}  // namespace figurestest
