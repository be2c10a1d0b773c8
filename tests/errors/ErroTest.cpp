/*
 * Checks how TF_Erro turns an exception that reaches the application object into what the user
 * sees. The fixture installs a handler that hands each exception to TF_Erro::Translate, and
 * ModalDriver acts on whichever modal window appears. Plain database errors show TF_Erro with the
 * database's wording. An error containing the uppercase CTB_ONLINE marker instead lists the
 * inconsistencies and then clears them. If the message function or the listing fails, a single
 * error message box reports the original text followed by the failure.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "tests/errors/ErrorsFixture.h"

namespace {

// Wording the database's message function is expected to give for the unique-constraint error
// raised in the tests below.
const QString kDuplicate =
    QStringLiteral("Registro duplicado: já existe um registro com estes dados.");

// Each test runs once per database engine; see DRE_INSTANTIATE_ENGINES at the end.
class ErroTest : public ErrorsTest {
protected:
    void SetUp() override {
        ErrorsTest::SetUp();
        // When the base fixture skipped or failed, no dialog is created and no handler is
        // installed, so the tests themselves are skipped or fail.
        if (IsSkipped() || HasFailure()) return;
        erro = std::make_unique<TF_Erro>();
        // The handler captures this and dereferences erro, so TearDown must clear it before erro
        // is destroyed.
        pui::Application::instance().setExceptionHandler(
            [this](QObject* sender, std::exception_ptr e) { erro->Translate(sender, e); });
    }
    void TearDown() override {
        // Removing the handler first means an exception arriving during teardown never reaches a
        // deleted TF_Erro.
        pui::Application::instance().setExceptionHandler({});
        erro.reset();
        ErrorsTest::TearDown();
    }
    // An error escaping an event handler, as the application object receives it.
    void escape(const char* text) {
        // A null sender stands for an error with no originating widget.
        pui::Application::instance().handleException(
            nullptr, std::make_exception_ptr(std::runtime_error(text)));
    }
    // Inserts n rows for company 1, with keys 1..n and documents "NF 1".."NF n", all at the same
    // moment.
    void addPending(int n) {
        const QDateTime day(QDate(2024, 3, 5), QTime(10, 0));
        for (int i = 1; i <= n; ++i)
            addInconsistency("pendente", 1, day, i, QStringLiteral("Nota Fiscal"),
                             QStringLiteral("NF %1").arg(i), QStringLiteral("Conta não informada"));
    }

    std::unique_ptr<TF_Erro> erro;
};

// Pressing Return while the window is shown must close it. The copy action must put the shown and
// the technical messages on the clipboard, each under its own heading, with CRLF line ends.
TEST_P(ErroTest, NormalErrorShowsTheDatabaseWordingAndCopiesBothMessages) {
    const char* error = "ORA-00001: unique constraint (NORVA.PK_EMPRESA) violated";
    QString memo, clipboard;
    ModalDriver driver([&](QWidget* window) {
        ASSERT_EQ(window, erro.get());
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        memo = erro->Memo1->toPlainText();
        // Triggers the copy action directly instead of opening the context menu.
        erro->Copiarinformaestcnicas1->trigger();
        clipboard = QGuiApplication::clipboard()->text();
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        EXPECT_FALSE(window->isVisible()) << "Enter closes the window";
    });
    escape(error);
    // shown counts the modal windows ModalDriver saw; exactly one means no further box followed
    // TF_Erro.
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(memo, kDuplicate);
    // Expected layout: shown heading, wording, then three blank CRLF lines, technical heading, the
    // raw error text and a final CRLF.
    EXPECT_EQ(clipboard, QStringLiteral("****** Mensagem Exibida ******\r\n") + kDuplicate +
                             QStringLiteral("\r\n\r\n\r\n****** Mensagem Técnica ******\r\n") +
                             QString::fromUtf8(error) + QStringLiteral("\r\n"));
}

TEST_P(ErroTest, TheKeypadsEnterClosesTheWindowToo) {
    bool closed = false;
    ModalDriver driver([&](QWidget* window) {
        // The keypad key is a separate key code from Return and carries KeypadModifier, so it is
        // checked on its own.
        QTest::keyClick(window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        closed = !window->isVisible();
    });
    escape("ORA-00001: unique constraint (NORVA.PK_EMPRESA) violated");
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(closed);
}

TEST_P(ErroTest, OkButtonClosesAndAnEmptyWordingStillShowsTheWindow) {
    int result = -1;
    // The Memo stays empty, yet the window still appears and the OK button accepts it.
    ModalDriver driver([&](QWidget*) {
        EXPECT_EQ(erro->Memo1->toPlainText(), QString());
        QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
        result = erro->result();
    });
    escape("ERROR:");  // the message function strips the code and leaves nothing
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(result, QDialog::Accepted);
}

// The marker match is case sensitive, so the lowercase text is treated as an ordinary error and
// the pending row is left in place.
TEST_P(ErroTest, MarkerInSmallLettersTakesTheNormalBranch) {
    addPending(1);
    ModalDriver driver;
    escape("Falha em ctb_online");
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(erro->Memo1->toPlainText(), QStringLiteral("Falha em ctb_online"));
    EXPECT_EQ(count("pendente"), 1);  // the posting blocks did not run
}

// Three pending rows give the footer "Total:3". The global F_ProcessarContabilizacaoInconsistencia
// points at the listing only while it is shown. Afterwards both inconsistency tables are empty,
// and no message box appears.
TEST_P(ErroTest, PostingErrorListsTheInconsistenciesThenClearsThem) {
    addPending(3);
    pui::MessageRecorder messages;
    QString footer;
    QObject* listing = nullptr;
    ModalDriver driver([&](QWidget* window) {
        auto* shown = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(window);
        ASSERT_NE(shown, nullptr);
        listing = shown;
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, shown);
        footer = shown->cxGrid1->footerText();
    });
    escape("ORA-20001: CTB_ONLINE: lançamento não contabilizado");
    EXPECT_EQ(driver.shown, 1);
    EXPECT_NE(listing, nullptr);
    EXPECT_EQ(footer, QStringLiteral("Total:3"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);  // released
    EXPECT_EQ(count("contabilizacao"), 0);
    EXPECT_EQ(count("pendente"), 0);
    EXPECT_TRUE(messages.shown().empty());
}

// With no inconsistencies to list, the marker produces neither a window nor a message box.
TEST_P(ErroTest, PostingErrorWithoutInconsistenciesShowsNothing) {
    pui::MessageRecorder messages;
    ModalDriver driver;
    escape("CTB_ONLINE");
    EXPECT_EQ(driver.shown, 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(ErroTest, FailureOfTheMessageFunctionIsReportedWithTheOriginalError) {
    // Dropping the table used by the message function makes Translate itself fail.
    exec("drop table norva.mensagem_erro_padrao");
    pui::MessageRecorder messages;
    ModalDriver driver;
    escape("primeiro erro");
    EXPECT_EQ(driver.shown, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, pui::MessageIcon::Error);
    // The report starts with the original error and a blank line, and then the failure text naming
    // the dropped table.
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("primeiro erro\n\n")))
        << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("mensagem_erro_padrao")))
        << messages.shown()[0].text.toStdString();
}

TEST_P(ErroTest, ALostConnectionIsAPlainSentenceWithTheEnginesTextInTheDetails) {
    // pg_backend_pid and pg_terminate_backend are PostgreSQL functions. A second connection ends
    // this session's server process, so the next query on "Data_Base" fails like a dropped
    // connection.
    if (engine() == pdb::Engine::SQLite)
        GTEST_SKIP() << "an embedded SQLite database has no server connection to lose";
    auto other = db->openAnother();
    const double pid = scalar(QStringLiteral("select pg_backend_pid()"));
    // scalar returns a double, so the pid is cast back to an integer before it is formatted into
    // the SQL.
    other->executeNative(QStringLiteral("select pg_terminate_backend(%1)").arg(qint64(pid)), {});
    std::exception_ptr lost;
    try {
        pdb::Query q(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select razao_social from norva_fis.empresa"));
        q.open();
    } catch (...) {
        lost = std::current_exception();
    }
    ASSERT_TRUE(lost);

    pui::MessageRecorder messages;
    QString memo, clipboard;
    ModalDriver driver([&](QWidget*) {
        memo = erro->Memo1->toPlainText();
        erro->Copiarinformaestcnicas1->trigger();
        clipboard = QGuiApplication::clipboard()->text();
    });
    // The caught exception is passed on unchanged, so Translate sees the engine's own exception
    // type rather than a runtime_error.
    pui::Application::instance().handleException(nullptr, lost);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(memo,
              QString::fromUtf8("A conexão com o banco de dados foi perdida. Feche o sistema e "
                                "conecte-se novamente."));
    // Cutting at the technical heading ensures the matches come from the technical part and not
    // from the shown sentence.
    const QString technical = clipboard.mid(clipboard.indexOf(QStringLiteral("Técnica")));
    EXPECT_TRUE(technical.contains(QStringLiteral("terminating connection")) ||
                technical.contains(QStringLiteral("server closed the connection")))
        << clipboard.toStdString();
    EXPECT_TRUE(technical.contains(QStringLiteral("norva_fis.empresa"))) << clipboard.toStdString();
}

// With company 1 set in the session, the listing looks up its company caption. The dropped table
// makes that lookup fail before any window shows. The failure is reported after the original text,
// and both tables and the global pointer are still cleared.
TEST_P(ErroTest, FailingListingIsReportedAndTheInconsistenciesAreClearedAnyway) {
    addPending(2);
    exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, 'Loja')");
    module->SetEmpresa(1);
    exec("drop table norva_fis.empresa");  // the listing's company caption fails
    pui::MessageRecorder messages;
    ModalDriver driver;
    escape("CTB_ONLINE");
    EXPECT_EQ(driver.shown, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("CTB_ONLINE\n\n")));
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("empresa"), Qt::CaseInsensitive));
    EXPECT_EQ(count("contabilizacao"), 0);
    EXPECT_EQ(count("pendente"), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// Registers every test of the fixture once for each supported database engine.
DRE_INSTANTIATE_ENGINES(ErroTest);

}  // namespace
