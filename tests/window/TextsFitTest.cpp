// Every window of the module, as shown at this platform's fonts: no caption, button text or
// list item wider than the room its control gives it.

#include <QApplication>
#include <memory>

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/C_Consult_Form5.h"
#include "framework/U_Preview.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "platform/ui/Language.h"
#include "platform/ui/TextFit.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

// Formats each clipped text as "objectName 'text' needed>room" and joins the entries with "; ".
// For example, a caption needing 80 in a room of 60 reads "L1 'Total' 80>60".
QString describe(const QList<pui::ClippedText>& clipped) {
    QStringList out;
    for (const auto& c : clipped)
        out << QStringLiteral("%1 '%2' %3>%4")
                   .arg(c.control->objectName(), c.text)
                   .arg(c.needed)
                   .arg(c.room);
    return out.join(QStringLiteral("; "));
}

// The window is shown and pending events are processed so that the layout has given each control
// its size before the texts are measured. The window is hidden afterwards so it does not stay over
// the next one.
void expectAllTextsFit(QWidget* window) {
    window->show();
    QCoreApplication::processEvents();
    const QList<pui::ClippedText> clipped = pui::clippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty())
        << window->metaObject()->className() << ": " << describe(clipped).toStdString();
    window->hide();
}

class TextsFit : public WindowTest {};

TEST_P(TextsFit, InEveryWindowOfTheModule) {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(std::make_unique<TF_Global_Form5>());
    windows.emplace_back(std::make_unique<TF_Single_Form5>());
    windows.emplace_back(std::make_unique<TF_Consult_Form5>());
    windows.emplace_back(std::make_unique<TF_Print_Form5>());
    windows.emplace_back(std::make_unique<TF_Preview>());
    windows.emplace_back(std::make_unique<TF_PesquisaGlobal>());
    windows.emplace_back(std::make_unique<TF_PesquisaGlobal2>());
    windows.emplace_back(std::make_unique<TF_PesquisaGlobal5>());
    windows.emplace_back(std::make_unique<TF_PesquisaGlobal5Report>());
    windows.emplace_back(std::make_unique<TF_PesquisaMultiplaSelecao5>());
    windows.emplace_back(std::make_unique<TF_Erro>());
    windows.emplace_back(std::make_unique<TF_ProcessarContabilizacaoInconsistencia>());
    for (const auto& window : windows) expectAllTextsFit(window.get());
    // Showing the other windows can take activation away from the report window, so it is made
    // active again before it is measured.
    reactivate();
    // The report window in each interface language.
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        pui::LanguageDispatcher::instance().setActiveLanguage(language);
        const QList<pui::ClippedText> clipped = pui::clippedTexts(&w());
        EXPECT_TRUE(clipped.isEmpty()) << describe(clipped).toStdString();
    }
    // Language 1 is restored so that tests run afterwards see the texts they expect.
    pui::LanguageDispatcher::instance().setActiveLanguage(1);
}

DRE_INSTANTIATE_ENGINES(TextsFit);

}  // namespace
}  // namespace windowtest
