/*
 * Tests showMessage in two ways. One uses a real modal QMessageBox, answered from a zero-delay
 * timer that records the box's title, text and buttons. The other uses a MessageRecorder, which
 * captures boxes without showing them. The tests check that captions and button texts follow the
 * active language, that a given caption wins over the default one, and that recorded answers are
 * taken from a queue in order.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"

namespace {

struct LanguageReset {
    ~LanguageReset() { pui::LanguageDispatcher::instance().setActiveLanguage(1); }
};

// Presses the button whose text is buttonText on the next modal box and records what it showed.
struct BoxAnswerer {
    QString title, text;
    QStringList buttons;
    // The timer fires inside the box's own event loop, once showMessage has made the box modal; a
    // click happens only if some button's text is exactly buttonText, otherwise the box stays
    // open.
    void press(const QString& buttonText) {
        QTimer::singleShot(0, [this, buttonText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == buttonText) b->click();
        });
    }
};

TEST(MessageBox, RealBoxUsesTheActiveLanguagesDialogTextsAndReturnsTheAnswer) {
    LanguageReset reset;
    pui::LanguageDispatcher::instance().setActiveLanguage(2);
    BoxAnswerer answerer;
    answerer.press(QString::fromUtf8("&Sí"));
    EXPECT_EQ(
        pui::showMessage("Continuar?", pui::MessageIcon::Question, pui::MessageButtons::YesNo),
        pui::MessageResult::Yes);
    EXPECT_EQ(answerer.title, "Confirmar");
    EXPECT_EQ(answerer.text, "Continuar?");
    EXPECT_EQ(answerer.buttons, (QStringList{QString::fromUtf8("&Sí"), "&No"}));

    // Empties the recorded title, text and buttons, so the second box's buttons are not appended
    // to the first box's.
    answerer = {};
    answerer.press("&No");
    EXPECT_EQ(
        pui::showMessage("Continuar?", pui::MessageIcon::Question, pui::MessageButtons::YesNo),
        pui::MessageResult::No);
}

// Language 1 is active here, which gives a warning box the English default caption and the English
// OK button.
TEST(MessageBox, PortugueseKeepsTheEnglishDialogTextsAndAGivenCaptionWins) {
    BoxAnswerer answerer;
    answerer.press("OK");
    EXPECT_EQ(pui::showMessage("Data inválida", pui::MessageIcon::Warning), pui::MessageResult::Ok);
    EXPECT_EQ(answerer.title, "Warning");
    EXPECT_EQ(answerer.buttons, QStringList{"OK"});

    answerer = {};
    answerer.press("OK");
    pui::showMessage("x", pui::MessageIcon::Information, pui::MessageButtons::Ok, "Aviso");
    EXPECT_EQ(answerer.title, "Aviso");
}

TEST(MessageBox, RecorderReadsBoxesAndAnswersFromItsQueue) {
    pui::MessageRecorder boxes;
    // Only one answer is queued: the first box takes No, and the second, finding the queue empty,
    // gets Yes; a question box's default caption is Confirm.
    boxes.answer(pui::MessageResult::No);
    EXPECT_EQ(pui::showMessage("a", pui::MessageIcon::Question, pui::MessageButtons::YesNo),
              pui::MessageResult::No);
    EXPECT_EQ(pui::showMessage("b", pui::MessageIcon::Question, pui::MessageButtons::YesNo),
              pui::MessageResult::Yes);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].caption, "Confirm");
    EXPECT_EQ(boxes.texts(), (QStringList{"a", "b"}));
}

}  // namespace
