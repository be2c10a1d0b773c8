/*
 * Checks that loading an INI file of built-in texts replaces the toolkit's translations of its own
 * widgets. When the file has several sections the second one is used, and when it has one that one
 * is used. A missing file or a file without sections loads nothing and keeps the texts loaded
 * before. Unloading brings back the toolkit's own texts.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/BuiltInTexts.h"

namespace {

// Writes the raw bytes of text to name inside dir and returns the full path, ready to be passed to
// loadBuiltInTexts.
QString writeFile(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// Reads the QLineEdit context-menu text through the installed translators, so it shows whichever
// built-in texts were loaded last.
QString copyText() {
    return QCoreApplication::translate("QLineEdit", "&Copy");
}

TEST(BuiltInTexts, TheSecondSectionOfTheFileGivesTheTexts) {
    QTemporaryDir dir;
    EXPECT_FALSE(pui::loadBuiltInTexts(dir.filePath("traducaodevexpress.ini")));
    EXPECT_EQ(copyText(), "&Copy");

    EXPECT_TRUE(pui::loadBuiltInTexts(writeFile(dir, "three.ini",
                                                "; grid and editor texts\n"
                                                "[Portuguese]\nQLineEdit:&Copy=&Copiar\n"
                                                "[Spanish]\nQLineEdit:&Copy=&Copiar (es)\n"
                                                "[English]\nQLineEdit:&Copy=&Copy (en)\n")));
    EXPECT_EQ(copyText(), "&Copiar (es)");

    EXPECT_TRUE(pui::loadBuiltInTexts(
        writeFile(dir, "one.ini", "[Portuguese]\nQLineEdit:&Copy=Copiar = duplicar\n")));
    EXPECT_EQ(copyText(), "Copiar = duplicar");  // one section only: that one

    EXPECT_FALSE(pui::loadBuiltInTexts(writeFile(dir, "none.ini", "QLineEdit:&Copy=x\n")));
    EXPECT_EQ(copyText(), "Copiar = duplicar");

    pui::unloadBuiltInTexts();  // the module is going: the toolkit's own texts come back
    EXPECT_EQ(copyText(), "&Copy");
}

}  // namespace
