/*
 * Reads the host's translation file into a table of built-in texts and installs it as a Qt
 * translator, alongside an optional Qt translation for an interface language. Both translators are
 * owned by function-local statics, and each load removes the one it replaces from the application
 * before installing the new one. Qt asks the most recently installed translator first, so loading
 * the toolkit texts reinstalls the host table to keep it in front.
 */
#include "platform/ui/BuiltInTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>
#include <memory>

namespace pui {
namespace {

// The 0-based index of the section whose texts are installed.
constexpr int kLanguageIndex = 1;

class TextTable : public QTranslator {
public:
    explicit TextTable(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    bool isEmpty() const override { return texts_.isEmpty(); }
    // Looks up "Context:source"; disambiguation and count are ignored, and a missing key gives an
    // empty string, which lets Qt go on to the next translator or the source text.
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        return texts_.value(QString::fromUtf8(context) + u':' + QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> texts_;
};

// The static keeps the table alive while it is installed, since installTranslator does not take
// ownership.
std::unique_ptr<TextTable>& installed() {
    static std::unique_ptr<TextTable> table;
    return table;
}

std::unique_ptr<QTranslator>& toolkitTexts() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool loadBuiltInTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QList<QHash<QString, QString>> sections;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        // Any bracketed line opens a new section; its name is dropped and only the order of
        // sections counts.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.append(QHash<QString, QString>());
            continue;
        }
        const int eq = int(line.indexOf(u'='));
        // Lines before the first section and lines with no key before "=" (such as "=x" or no "=")
        // are skipped; a repeated key keeps its last value.
        if (sections.isEmpty() || eq <= 0) continue;
        sections.last().insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    // Returning here leaves any table installed before untouched.
    if (sections.isEmpty()) return false;

    auto table = std::make_unique<TextTable>(
        sections[std::min<qsizetype>(kLanguageIndex, sections.size() - 1)]);
    if (installed()) QCoreApplication::removeTranslator(installed().get());
    QCoreApplication::installTranslator(table.get());
    installed() = std::move(table);
    return true;
}

void unloadBuiltInTexts() {
    if (!installed()) return;
    QCoreApplication::removeTranslator(installed().get());
    installed().reset();
}

bool loadToolkitTexts(int language) {
    // The previous translator goes first, so a failed load leaves none installed.
    unloadToolkitTexts();
    // 1 and 2 name a Qt translation file; every other value has none.
    const char* file = language == 1 ? "qtbase_pt_BR" : language == 2 ? "qtbase_es" : nullptr;
    if (!file) return false;
    auto translator = std::make_unique<QTranslator>();
    // On failure the new translator is discarded without having been installed.
    if (!translator->load(QString::fromLatin1(file),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    toolkitTexts() = std::move(translator);
    // The translator installed last is asked first: the host's own file stays in front.
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        QCoreApplication::installTranslator(installed().get());
    }
    return true;
}

void unloadToolkitTexts() {
    if (!toolkitTexts()) return;
    QCoreApplication::removeTranslator(toolkitTexts().get());
    toolkitTexts().reset();
}

bool loadBuiltInTextsBesideHost() {
    return loadBuiltInTexts(QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("traducaodevexpress.ini")));
}

}  // namespace pui
