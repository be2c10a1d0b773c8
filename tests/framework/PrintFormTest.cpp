/*
 * Tests the report window's button guard, its key handling and its translated texts.
 * TestReportWindow sends both report buttons through one override, which logs the button and then
 * calls a callback that each test can set. Its field logs "exit" from its exit handler.
 * ShownReportWindow shows the window, moves focus to the second edit and clears the log, so every
 * test starts from the same state. The tests click buttons or press keys, then check the order of
 * the log, the message boxes recorded, where focus went and the texts after the active language
 * changes.
 */
#include <gtest/gtest.h>

#include "tests/ui/ShowActive.h"

#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "framework/C_Print_Form5.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

namespace {

// A report window whose report handler is set by each test; both buttons share it, told apart
// by the sender.
class TestReportWindow : public TF_Print_Form5 {
public:
    // Optional: when empty, the override only logs which button ran.
    std::function<void(QObject*)> report;
    QStringList calls;
    QLineEdit* field = new QLineEdit(this);
    QLineEdit* other = new QLineEdit(this);

    TestReportWindow() {
        field->setObjectName("Edt_Grupo");
        field->setGeometry(10, 50, 100, 21);
        other->setGeometry(10, 80, 100, 21);
        // The "exit" entry lets a test check that the focused field's exit handler ran before the
        // button's own work.
        pui::onExit(field, [this] { calls << "exit"; });
    }
    // The base handler runs first and the button is logged after it; a sender that is neither
    // button logs "?".
    void B_VisualizaClick(QObject* sender) override {
        TF_Print_Form5::B_VisualizaClick(sender);
        calls << (sender == B_Visualiza ? "visualiza" : sender == B_Imprime ? "imprime" : "?");
        if (report) report(sender);
    }
    // Print forwards to the preview override, so both buttons share one log and one callback and
    // are told apart only by the sender.
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }
};

struct ShownReportWindow {
    TestReportWindow window;
    ShownReportWindow() {
        showActive(&window);
        window.other->setFocus();
        // Drops anything logged while the window was shown and focus was moved, so the tests see
        // only their own clicks.
        window.calls.clear();
    }
    void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST(ReportButtonGuard, TheFocusedFieldsExitRunsBeforeTheReportWithTheButtonAsSender) {
    ShownReportWindow w;
    w.window.field->setFocus();
    w.click(w.window.B_Visualiza);
    // With the field focused, its exit must come before the report: the log is exactly exit then
    // visualiza.
    EXPECT_EQ(w.window.calls, (QStringList{"exit", "visualiza"}));
    w.click(w.window.B_Imprime);
    EXPECT_EQ(w.window.calls.last(), "imprime");
}

TEST(ReportButtonGuard, ASecondClickOnEitherButtonDuringARunIsRefusedSilently) {
    pui::MessageRecorder boxes;
    ShownReportWindow w;
    w.window.report = [&](QObject* sender) {
        // Only the preview run reacts, so the later print click does not start nested clicks of
        // its own.
        if (sender != w.window.B_Visualiza) return;
        // Both clicks arrive while the preview run is still active; the test expects both to be
        // dropped without any message box.
        w.click(w.window.B_Imprime);
        w.click(w.window.B_Visualiza);
    };
    w.click(w.window.B_Visualiza);
    EXPECT_EQ(w.window.calls, QStringList{"visualiza"});
    EXPECT_TRUE(boxes.shown().empty());
    // Once the run has ended, the guard must accept the next click.
    w.click(w.window.B_Imprime);
    EXPECT_EQ(w.window.calls.last(), "imprime");
}

TEST(ReportButtonGuard, StaysUsableAfterAFailureOrASilentAbort) {
    struct Ending {
        const char* name;
        std::function<void()> end;
        QStringList messages;
    };
    const Ending endings[] = {
        {"failure", [] { throw std::runtime_error("ORA-01476"); }, {"ORA-01476"}},
        {"silent abort", [] { pui::abortSilently(); }, {}},
    };
    // Each ending gets a fresh recorder and window; the failure must show its exception text in
    // one box, while the silent abort shows none.
    for (const auto& ending : endings) {
        pui::MessageRecorder boxes;
        ShownReportWindow w;
        w.window.report = [&](QObject*) { ending.end(); };
        w.click(w.window.B_Visualiza);
        EXPECT_EQ(boxes.texts(), ending.messages) << ending.name;
        // With no callback left, the print click succeeds only if the guard was released after the
        // failed or aborted run.
        w.window.report = nullptr;
        w.click(w.window.B_Imprime);
        EXPECT_EQ(w.window.calls, (QStringList{"visualiza", "imprime"})) << ending.name;
    }
}

TEST(PrintWindow, EnterMovesBetweenFieldsEscIsIgnoredAndExitButtonCloses) {
    ShownReportWindow w;
    w.window.field->setFocus();
    // Return from the field moves to the other edit, and keypad Enter from there wraps back to the
    // field.
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(w.window.other->hasFocus());
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w.window.field->hasFocus());
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);  // no Esc rule here
    EXPECT_TRUE(w.window.isVisible());
    w.click(w.window.B_Sair);
    EXPECT_FALSE(w.window.isVisible());
}

TEST(PrintWindow, TextsFollowTheActiveLanguage) {
    struct Reset {
        // The destructor puts back language 1 when the test ends, so later tests see the default
        // texts.
        ~Reset() { pui::LanguageDispatcher::instance().setActiveLanguage(1); }
    } reset;
    TestReportWindow window;
    EXPECT_EQ(window.windowTitle(), "Relatorio");
    EXPECT_EQ(window.B_Visualiza->toolTip(), QString::fromUtf8("Exibir o relatório em vídeo"));
    // Switching to language 3 retranslates a window that already exists, not only windows built
    // afterwards.
    pui::LanguageDispatcher::instance().setActiveLanguage(3);
    EXPECT_EQ(window.windowTitle(), "Report");
    EXPECT_EQ(window.B_Sair->text(), "E&xit");
    EXPECT_EQ(window.B_Imprime->toolTip(), "Print the report");
    EXPECT_EQ(window.B_Exportar->text(), "E&xportar");  // no entry: same in every language

    pui::LanguageDispatcher::instance().setActiveLanguage(2);
    TestReportWindow later;
    EXPECT_EQ(later.windowTitle(), "Reporte");
    EXPECT_EQ(later.B_Visualiza->text(), "&Ver");
    EXPECT_EQ(later.B_Sair->toolTip(), "Cierre la ventana");
    EXPECT_EQ(later.B_Envia->toolTip(), "Enviar correo");
}

}  // namespace
