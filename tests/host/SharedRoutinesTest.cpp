// The shared database routines against the ERP database, on both engines.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLineEdit>

#include "host/U_NORVA.h"
#include "platform/ui/MessageBox.h"
#include "tests/host/HostFixture.h"

namespace {

// Adds companies, optionally with a logo, and counts rows of the in-list table that match a
// condition.
class SharedRoutinesTest : public HostTest {
protected:
    void addCompany(int code, const QString& name, const QByteArray& logo = {}) {
        pdb::ParamMap p;
        p["c"] = pdb::ParamValue::fromInteger(code);
        p["n"] = pdb::ParamValue::fromText(name);
        exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values (:c, :n)", p);
        // With an empty logo the column is left untouched.
        if (!logo.isEmpty()) {
            // Large objects are written through the engine's own binding (a hex literal).
            const QString literal = engine() == pdb::Engine::SQLite
                                        ? "X'" + QString::fromLatin1(logo.toHex()) + "'"
                                        : "'\\x" + QString::fromLatin1(logo.toHex()) + "'::bytea";
            db->connection().executeNative("update norva_fis.empresa set logotipo = " + literal +
                                               " where codigo_empresa = " + QString::number(code),
                                           {});
        }
    }
    int rows(const QString& where) {
        // The condition is appended as written, so callers pass complete SQL.
        return int(scalar("select count(*) from norva.clausula_in where " + where));
    }
};

TEST_P(SharedRoutinesTest, CompanyNameOrAll) {
    addCompany(1, QStringLiteral("Comércio ação ltda"));
    // Zero and negative codes mean all companies; a known code gives its name in upper case,
    // accents included; an unknown code gives an empty string.
    EXPECT_EQ(CompanyNameOrAll(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(CompanyNameOrAll(-5), QStringLiteral("<Todas>"));
    EXPECT_EQ(CompanyNameOrAll(1), QStringLiteral("COMÉRCIO AÇÃO LTDA"));
    EXPECT_EQ(CompanyNameOrAll(9), QString());
}

TEST_P(SharedRoutinesTest, CompanyLogoOfTheSessionCompany) {
    // A 4x3 BMP is built in memory so the logo read back can be checked by its size.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    addCompany(1, "Com logo", bmp);
    addCompany(2, "Sem logo");

    module->SetEmpresa(1);
    EXPECT_EQ(CurrentCompanyCode().toInt(), 1);
    auto logo = LoadCompanyLogo();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(4, 3));

    module->SetEmpresa(2);
    // A company without a logo, and a target that cannot be opened, must both give an empty result
    // instead of throwing.
    EXPECT_FALSE(LoadCompanyLogo());
    module->Database1.close();  // a failing query also gives no logo and no error
    module->Database1.setTarget("sqlite:/proc/no-such-place");
    EXPECT_FALSE(LoadCompanyLogo());
}

TEST_P(SharedRoutinesTest, InListValuesByKind) {
    struct Case {
        QVariant value;
        const char* column;  // nullptr: refused
    };
    // Each accepted kind must land in its column; each refused kind must throw with the message
    // checked below.
    const Case cases[] = {
        {QVariant::fromValue<short>(3), "numero"},
        {QVariant::fromValue<int>(17), "numero"},
        {QVariant::fromValue<float>(2.5f), "numero"},
        {QVariant::fromValue<double>(4.0), "numero"},
        {QVariant::fromValue<uchar>(8), "numero"},
        {QVariant::fromValue(Currency{12345}), "numero"},
        {QVariant(QDateTime(QDate(2024, 1, 31), QTime(0, 0))), "data"},
        {QVariant(QStringLiteral("texto")), "caracter"},
        {QVariant(), nullptr},
        {QVariant(true), nullptr},
        {QVariant::fromValue<qint64>(1), nullptr},
        {QVariant::fromValue<signed char>(1), nullptr},
        {QVariant::fromValue<ushort>(1), nullptr},
        {QVariant::fromValue<uint>(1), nullptr},
    };
    int expected = 0;
    for (const Case& c : cases) {
        if (!c.column) {
            try {
                AddInListValue(5, c.value);
                ADD_FAILURE() << "accepted " << c.value.typeName();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
            }
            continue;
        }
        AddInListValue(5, c.value);
        ++expected;
        // Each accepted value must leave at least one row with its column filled.
        EXPECT_EQ(rows(QStringLiteral("chave = 5 and %1 is not null").arg(c.column)) > 0, true)
            << c.value.typeName();
    }
    EXPECT_EQ(rows("chave = 5"), expected);
    EXPECT_EQ(rows("chave = 5 and numero = 17"), 1);
    // A Currency of 12345 is stored as 1.2345 in the numeric column.
    EXPECT_EQ(rows("chave = 5 and numero = 1.2345"), 1);
}

TEST_P(SharedRoutinesTest, ClearInListClearsOnlyItsKey) {
    // Keys 1 to 4 hold 10, 20, 30 and 40; clearing key 2 must leave the other three rows.
    for (int key = 1; key <= 4; ++key) AddInListValue(key, QVariant(key * 10));
    ClearInList(2);
    EXPECT_EQ(rows("chave = 2"), 0);
    EXPECT_EQ(rows("chave in (1, 3, 4)"), 3);
}

TEST_P(SharedRoutinesTest, WriteInListReplacesAListWholeOrNotAtAll) {
    AddInListValue(3, QVariant(99));
    QVariantList codes;
    for (int code = 1; code <= 1000; ++code) codes << QVariant(code);
    // 1000 codes replace list 1, and key 3 keeps its row.
    WriteInList(1, codes);
    EXPECT_EQ(rows("chave = 1"), 1000);
    EXPECT_EQ(rows("chave = 1 and numero = 1000"), 1);
    EXPECT_EQ(rows("chave = 3"), 1);

    // A value that cannot be written leaves the earlier list in place.
    EXPECT_THROW(WriteInList(1, {QVariant(7), QVariant(true)}), std::runtime_error);
    EXPECT_EQ(rows("chave = 1"), 1000);
    EXPECT_FALSE(db->connection().inTransaction());
}

TEST_P(SharedRoutinesTest, UserAndServerClock) {
    EXPECT_FALSE(CurrentDbUser().isEmpty());
    // The server clock must be within 120 seconds of the local clock.
    EXPECT_LT(std::abs(ServerDateTime().secsTo(QDateTime::currentDateTime())), 120);
}

DRE_INSTANTIATE_ENGINES(SharedRoutinesTest);

TEST(ValidatePeriodTest, MessagesAndFocus) {
    struct Case {
        double start, end;
        bool valid;
        const char* message;
        int focused;  // 0 none, 1 start edit, 2 end edit
    };
    // Equal values are valid; a start after the end focuses the start edit; a zero start and a
    // negative end count as not filled in.
    const Case cases[] = {
        {45000, 45000, true, nullptr, 0},
        {45001, 45000, false, "ATENÇÃO: A data final deve ser maior ou igual a data inicial.", 1},
        {0, 0, false, "ATENÇÃO: É necessário informar a data inicial.", 1},
        {45000, -1, false, "ATENÇÃO: É necessário informar a data final.", 2},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* start = new QLineEdit(&window);
        auto* end = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        window.show();
        // Focus starts on a third edit, so any focus moved by the check can be seen.
        other->setFocus();
        pui::MessageRecorder boxes;
        EXPECT_EQ(ValidatePeriod(start, end, c.start, c.end), c.valid);
        if (!c.message) {
            EXPECT_TRUE(boxes.shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown()[0].icon, pui::MessageIcon::Warning);
        QWidget* expected = c.focused == 1 ? start : end;
        EXPECT_TRUE(window.focusWidget() == expected) << c.message;
    }
    pui::MessageRecorder boxes;
    // Without edits, the check still returns false.
    EXPECT_FALSE(ValidatePeriod(nullptr, nullptr, 0, 0));  // no edits: no focus to move
}

}  // namespace
