#pragma once
// Pictures of the income statement's windows, for looking at their layouts without a screen.

#include <QDate>
#include <QString>

// Writes F_RDemonstrativoResultadoExercicio.png into dir (created when missing), the window shown
// with its defaults from the module's database "Data_Base", which must exist. Needs a
// QApplication; works offscreen. Throws on a failure.
void writeReportWindowScreenshot(const QString& dir);

// Writes F_Preview_Demonstrativo.png into dir: the preview showing the first page of the window's
// report over the period start..end, the other fields at the window's defaults. Throws when the
// run shows a message or the preview shows no page.
void writeReportPreviewScreenshot(const QString& dir, const QDate& start, const QDate& end);
