/*
 * Checks the UI layer's error handling and window bookkeeping. pui::guarded either shows an error
 * box or passes the error to an installed exception handler, and a silent abort produces neither.
 * connectGuarded keeps a modal loop running after a throwing slot, HourglassCursor restores the
 * cursor when the stack unwinds, and adopted windows are deleted on release. A MessageRecorder in
 * each error test records the boxes that were shown, and the test reads them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

namespace {

// Clears the application-wide handler however the test ends, a failed ASSERT included, so later
// tests in the process get the default box again.
struct HandlerReset {
    ~HandlerReset() { pui::Application::instance().setExceptionHandler({}); }
};

TEST(HandlerGuard, WithoutAnInstalledHandlerTheErrorTextAppearsInAnErrorBox) {
    pui::MessageRecorder boxes;
    // guarded returns false when the callable threw, and with no handler installed the exception's
    // text becomes the box's text.
    EXPECT_FALSE(pui::guarded(nullptr, [] { throw std::runtime_error("ORA-00942: tabela"); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "ORA-00942: tabela");
    EXPECT_EQ(boxes.shown()[0].icon, pui::MessageIcon::Error);
}

TEST(HandlerGuard, SilentAbortIsSwallowedWithoutAnyMessageOrHandlerCall) {
    HandlerReset reset;
    pui::MessageRecorder boxes;
    int calls = 0;
    // The handler only counts its calls; a silent abort must reach neither it nor a box.
    pui::Application::instance().setExceptionHandler(
        [&](QObject*, std::exception_ptr) { ++calls; });
    EXPECT_FALSE(pui::guarded(nullptr, [] { pui::abortSilently(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(HandlerGuard, InstalledHandlerReceivesSenderAndErrorInsteadOfTheDefaultBox) {
    HandlerReset reset;
    pui::MessageRecorder boxes;
    QObject sender;
    QObject* seenSender = nullptr;
    QString seenText;
    pui::Application::instance().setExceptionHandler([&](QObject* s, std::exception_ptr e) {
        seenSender = s;
        seenText = pui::Application::errorText(e);
    });
    // The sender given to guarded is what the handler receives, and errorText turns the
    // exception_ptr into its message.
    pui::guarded(&sender, [] { throw std::runtime_error("falhou"); });
    EXPECT_EQ(seenSender, &sender);
    EXPECT_EQ(seenText, "falhou");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(HandlerGuard, AFailingHandlerStillReportsBothErrors) {
    HandlerReset reset;
    pui::MessageRecorder boxes;
    pui::Application::instance().setExceptionHandler(
        [](QObject*, std::exception_ptr) { throw std::runtime_error("segunda falha"); });
    // The handler throws while handling the first error, and one box must still carry both
    // messages.
    pui::guarded(nullptr, [] { throw std::runtime_error("primeira falha"); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains("primeira falha"));
    EXPECT_TRUE(boxes.shown()[0].text.contains("segunda falha"));
}

TEST(HandlerGuard, AnExceptionInAConnectedSlotInsideExecLeavesTheLoopRunning) {
    pui::MessageRecorder boxes;
    QDialog dialog;
    auto* button = new QPushButton("x", &dialog);
    int clicks = 0;
    pui::connectGuarded(button, &QPushButton::clicked, &dialog, [&] {
        if (++clicks == 1) throw std::runtime_error("boom");
        dialog.accept();
    });
    // A zero-delay timer fires only once exec has started its loop, so both clicks happen inside
    // the modal loop.
    QTimer::singleShot(0, [&] {
        button->click();  // fails; the loop must go on
        button->click();  // closes
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxes.texts(), QStringList{"boom"});
}

TEST(HourglassCursor, IsRestoredWhenTheScopeEndsByAnError) {
    // Starting with no override cursor means that the null check at the end really shows the
    // restore.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        pui::HourglassCursor hourglass;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ModuleWindows, AdoptedWindowsAreFreedOnRelease) {
    auto& app = pui::Application::instance();
    QPointer<QWidget> kept = new QWidget;
    QPointer<QWidget> closedEarly = new QWidget;
    app.adoptWindow(kept);
    app.adoptWindow(closedEarly);
    // Deleting one adopted window before release checks that windows() leaves out a window already
    // gone, so only kept remains.
    delete closedEarly.data();
    EXPECT_EQ(app.windows().size(), 1);
    // Release deletes kept, which its QPointer then shows as null.
    app.releaseWindows();
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(app.windows().isEmpty());
}

}  // namespace
