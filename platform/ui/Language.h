#pragma once
// Interface languages: the dispatcher holds the active language (1 Portuguese, 2 Spanish,
// 3 English) and passes every change to the translators linked to it; a translator holds one
// window's texts by control and property in the three languages. The dispatcher needs no
// widget (a batch run sets the language too); the translator, which works on a window, is built
// with the widgets (Translator.cpp, in the target pui).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace pui {

// What follows the active language (a window's translator); linked to the dispatcher while alive.
class LanguageFollower : public QObject {
public:
    using QObject::QObject;
    virtual void setLanguage(int language) = 0;
};

class LanguageDispatcher {
public:
    static LanguageDispatcher& instance();

    int activeLanguage() const { return active_; }
    // Any value is taken and passed on; translators apply only 1 to 3 and keep their texts
    // for others.
    void setActiveLanguage(int language);

    void link(LanguageFollower* follower);
    void unlink(LanguageFollower* follower);

private:
    LanguageDispatcher() = default;
    int active_ = 1;
    QList<QPointer<LanguageFollower>> followers_;
};

struct Translation {
    QString control;               // object name of the control; empty for the window itself
    QString property;              // Qt property name: windowTitle, text, toolTip, ...
    std::array<QString, 3> texts;  // Portuguese, Spanish, English; empty keeps the current text
};

// Owned by its window. Linked to the dispatcher while alive; starts in the active language.
class Translator : public LanguageFollower {
public:
    Translator(QWidget* window, QList<Translation> entries);
    ~Translator() override;

    // Properties whose values are never translated, whatever entries say.
    static const QStringList& untranslatedProperties();

    const QList<Translation>& entries() const { return entries_; }
    // A derived window's own text for a control's property: it replaces the base window's
    // entry for the same control and property (or is added) and applies at once, so that no
    // later change of language brings the base's text back.
    void setEntry(Translation entry);
    int language() const { return language_; }
    void setLanguage(int language) override;

private:
    QWidget* window_;
    QList<Translation> entries_;
    int language_ = 1;
};

}  // namespace pui
