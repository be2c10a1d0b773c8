/*
 * Applies per-language texts to a window's objects. The constructor keeps the entries whose
 * property is not in untranslatedProperties, links itself to the LanguageDispatcher until it is
 * destroyed, and applies the active language. setEntry replaces one entry and reapplies
 * everything. Each application ends by refitting the window's texts to their controls.
 */
#include <QWidget>

#include "platform/ui/Language.h"
#include "platform/ui/TextFit.h"

namespace pui {

const QStringList& Translator::untranslatedProperties() {
    // These properties hold names, paths, SQL or field bindings rather than captions; entries for
    // them are dropped, compared without case.
    static const QStringList names{"Category",        "SecondaryShortCuts",
                                   "HelpKeyword",     "InitialDir",
                                   "ActivePage",      "ImeName",
                                   "DefaultExt",      "FileName",
                                   "FieldName",       "PickList",
                                   "DisplayFormat",   "EditMask",
                                   "KeyList",         "LookupDisplayFields",
                                   "DropDownSpecRow", "TableName",
                                   "DatabaseName",    "IndexName",
                                   "MasterFields",    "SQL",
                                   "DeleteSQL",       "UpdateSQL",
                                   "ModifySQL",       "KeyFields",
                                   "LookupKeyFields", "LookupResultField",
                                   "DataField",       "KeyField",
                                   "ListField"};
    return names;
}

Translator::Translator(QWidget* window, QList<Translation> entries)
    : LanguageFollower(window), window_(window) {
    for (auto& e : entries)
        if (!untranslatedProperties().contains(e.property, Qt::CaseInsensitive))
            entries_.append(std::move(e));
    LanguageDispatcher::instance().link(this);
    setLanguage(LanguageDispatcher::instance().activeLanguage());
}

Translator::~Translator() {
    LanguageDispatcher::instance().unlink(this);
}

void Translator::setEntry(Translation entry) {
    // Each control and property pair (property compared without case) keeps at most one entry; the
    // new one replaces the old.
    entries_.removeIf([&](const Translation& e) {
        return e.control == entry.control &&
               e.property.compare(entry.property, Qt::CaseInsensitive) == 0;
    });
    entries_.append(std::move(entry));
    // Reapplies every entry in the current language, not only the new one.
    setLanguage(language_);
}

void Translator::setLanguage(int language) {
    // Languages are numbered 1 to 3 and index texts from 0; any other number leaves both the texts
    // and language_ as they were.
    if (language < 1 || language > 3) return;
    language_ = language;
    for (const auto& e : entries_) {
        const QString& text = e.texts[size_t(language - 1)];
        // An empty text keeps the property's current value, so a missing translation leaves the
        // text that was shown before.
        if (text.isEmpty()) continue;
        // An empty control name targets the window itself; otherwise the target is the descendant
        // findChild returns for that object name, and an entry with no match is skipped.
        QObject* target = e.control.isEmpty() ? static_cast<QObject*>(window_)
                                              : window_->findChild<QObject*>(e.control);
        // Setting a property the object does not declare adds a dynamic property of that name
        // rather than failing.
        if (target) target->setProperty(e.property.toUtf8().constData(), text);
    }
    fitTextsToControls(window_);  // texts of another language may be longer
}

}  // namespace pui
