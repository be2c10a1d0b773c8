#pragma once
// A picture of the income statement's parameter window, for looking at its layout without a
// screen.

#include <QString>

// Writes F_RDemonstrativoResultadoExercicio.png into dir (created when missing), the window shown
// with its defaults from the module's database "Data_Base", which must exist. Needs a
// QApplication; works offscreen. Throws on a failure.
void writeReportWindowScreenshot(const QString& dir);
