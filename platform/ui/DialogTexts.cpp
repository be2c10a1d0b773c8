/*
 * Looks up a dialog caption or button text in a table with one row per DialogText entry, in enum
 * order, and one column per language. The overload without a language asks the dispatcher for its
 * active one.
 */
#include "platform/ui/DialogTexts.h"

#include <array>

#include "platform/ui/Language.h"

namespace pui {
namespace {

// The first column keeps the English texts on purpose: the Portuguese interface always showed
// the standard dialogs in English.
using Row = std::array<const char*, 3>;
constexpr std::array<Row, 15> kTexts{{
    {"Warning", "Advertencia", "Warning"},
    {"Error", "Error", "Error"},
    {"Information", "Información", "Information"},
    {"Confirm", "Confirmar", "Confirm"},
    {"&Yes", "&Sí", "&Yes"},
    {"&No", "&No", "&No"},
    {"OK", "OK", "OK"},
    {"Cancel", "Cancelar", "Cancel"},
    {"&Abort", "&Abortar", "&Abort"},
    {"&Retry", "&Reintente", "&Retry"},
    {"&Ignore", "&Pasar por alto", "&Ignore"},
    {"&All", "&Todo", "&All"},
    {"N&o to All", "N&o a todo", "N&o to All"},
    {"Yes to &All", "Sí &a todo", "Yes to &All"},
    {"&Help", "&Ayudar", "&Help"},
}};

}  // namespace

QString dialogText(DialogText entry, int language) {
    // Languages 1 to 3 pick columns 0 to 2; any other value, 0 or 4 for example, reads column 0.
    const int column = (language >= 1 && language <= 3) ? language - 1 : 0;
    return QString::fromUtf8(kTexts[size_t(entry)][size_t(column)]);
}

QString dialogText(DialogText entry) {
    return dialogText(entry, LanguageDispatcher::instance().activeLanguage());
}

}  // namespace pui
