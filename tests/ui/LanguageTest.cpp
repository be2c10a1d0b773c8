/*
 * Tests the language dispatcher and the per-window translators. A translator fills a window's
 * properties from a row of texts indexed by language number 1 to 3. It follows every later change
 * of the active language, and a window created later starts in the current language. Entries for
 * the SQL property are dropped, texts stay as they were for a language with no column, and a freed
 * window is no longer reached. The built-in dialog button texts per language are checked as well.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "platform/ui/DialogTexts.h"
#include "platform/ui/Language.h"

namespace {

// Puts the dispatcher back on language 1 when a test ends, since the active language belongs to
// the whole process and other tests assume it.
struct LanguageReset {
    ~LanguageReset() { pui::LanguageDispatcher::instance().setActiveLanguage(1); }
};

// A window with one button and a translator for its caption, the button's text and the
// button's SQL-like property that must never be translated.
struct TranslatedWindow {
    QWidget window;
    QPushButton* button = new QPushButton(&window);
    pui::Translator* translator;
    TranslatedWindow() {
        button->setObjectName("B_Sair");
        translator =
            new pui::Translator(&window, {{"", "windowTitle", {"Relatorio", "Reporte", "Report"}},
                                          {"B_Sair", "text", {"&Sair", "&Salir", "E&xit"}},
                                          {"B_Sair", "SQL", {"select 1", "select 2", "select 3"}}});
    }
};

TEST(Translator, FollowsTheDispatcherAndWindowsCreatedLaterStartInTheActiveLanguage) {
    LanguageReset reset;
    TranslatedWindow first;
    EXPECT_EQ(first.window.windowTitle(), "Relatorio");
    pui::LanguageDispatcher::instance().setActiveLanguage(3);
    EXPECT_EQ(first.window.windowTitle(), "Report");
    EXPECT_EQ(first.button->text(), "E&xit");

    TranslatedWindow later;
    EXPECT_EQ(later.window.windowTitle(), "Report");
    pui::LanguageDispatcher::instance().setActiveLanguage(2);
    EXPECT_EQ(first.button->text(), "&Salir");
    EXPECT_EQ(later.button->text(), "&Salir");
    pui::LanguageDispatcher::instance().setActiveLanguage(1);
    EXPECT_EQ(later.window.windowTitle(), "Relatorio");
}

TEST(Translator, NeverTranslatesTheExcludedPropertiesAndKeepsTextsForUnknownLanguages) {
    LanguageReset reset;
    TranslatedWindow w;
    EXPECT_FALSE(w.button->property("SQL").isValid());
    // Three entries are given and two are kept: the SQL one is dropped, and its property is never
    // set on the button.
    EXPECT_EQ(w.translator->entries().size(), 2);

    pui::LanguageDispatcher::instance().setActiveLanguage(7);
    EXPECT_EQ(pui::LanguageDispatcher::instance().activeLanguage(), 7);
    EXPECT_EQ(w.window.windowTitle(), "Relatorio");
    // Language 7 has no column, so the title keeps its language 1 text and the Yes button text
    // comes out as &Yes.
    EXPECT_EQ(pui::dialogText(pui::DialogText::Yes), "&Yes");
}

TEST(Translator, AWindowFreedBeforeALanguageChangeIsNoLongerReached) {
    LanguageReset reset;
    { TranslatedWindow gone; }
    pui::LanguageDispatcher::instance().setActiveLanguage(2);  // must not touch the freed window
    TranslatedWindow alive;
    EXPECT_EQ(alive.window.windowTitle(), "Reporte");
}

// The second argument picks the column: 2 gives the Spanish texts, 3 the English ones, and 1 also
// gives &Help.
TEST(DialogTexts, SpanishAndEnglishColumns) {
    EXPECT_EQ(pui::dialogText(pui::DialogText::Ignore, 2), "&Pasar por alto");
    EXPECT_EQ(pui::dialogText(pui::DialogText::YesToAll, 2), QString::fromUtf8("Sí &a todo"));
    EXPECT_EQ(pui::dialogText(pui::DialogText::NoToAll, 3), "N&o to All");
    EXPECT_EQ(pui::dialogText(pui::DialogText::Help, 1), "&Help");
}

}  // namespace
