#pragma once
// What the print dialog proposes when the user prints to a file: the layout's setting, with
// "($MyDocuments)" standing for the user's documents folder.

#include <QString>

class QPrintDialog;

namespace rpt {

struct Layout;

// The file the layout proposes, resolved; empty when the layout proposes none.
QString printToFileProposal(const Layout& layout);

// Puts path into the dialog's file field each time the dialog is shown (the toolkit fills the
// field with its own proposal as the dialog opens). Nothing for an empty path.
void proposePrintFile(QPrintDialog& dialog, const QString& path);

}  // namespace rpt
