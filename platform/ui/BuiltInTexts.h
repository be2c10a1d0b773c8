#pragma once
// Translations of the toolkit's built-in texts (context menus of edits and grids, their
// buttons and messages) from an optional text file that the host ships beside its executable,
// "traducaodevexpress.ini".
//
// File format (UTF-8):
//   ; comment lines begin with ";" or "#"
//   [Portuguese]                 one section per language, in any number; names are free
//   QLineEdit:&Copy=&Copiar      Context:Built-in text=Translation
//   [Spanish]
//   QLineEdit:&Copy=&Copiar
// The context is the Qt class that owns the text (QLineEdit, QWidgetTextControl, QDialogButtonBox,
// ...); the key splits at the first ":" and the line at the first "=". The language used is the
// section with index 1 (from 0, so the second section), or the last one when the file has fewer.

#include <QString>

namespace pui {

// Installs the texts of path's language section. False, and nothing changes, when the file does
// not exist or holds no section. Loading again replaces the texts loaded before.
bool loadBuiltInTexts(const QString& path);

// loadBuiltInTexts on "traducaodevexpress.ini" in the folder of the host's executable.
bool loadBuiltInTextsBesideHost();

// Puts the toolkit's own texts back (what loading installed is removed).
void unloadBuiltInTexts();

// Qt's own texts (print and file dialogs, standard buttons) in an interface language: 1
// Portuguese of Brazil, 2 Spanish, from the system's Qt translations (qtbase_pt_BR.qm,
// qtbase_es.qm); 3 English and other values need none. Replaces the language loaded before.
// False when the language has no file or the file is missing. The host's file above, when
// loaded, still has the last word.
bool loadToolkitTexts(int language);
// Removes what loadToolkitTexts installed.
void unloadToolkitTexts();

}  // namespace pui
