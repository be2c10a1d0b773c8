#pragma once
// Pictures of the error window, the inconsistency listing and the preview (showing the
// listing's report), for looking at their layouts without a screen.

#include <QString>

// Writes F_Erro.png, F_ProcessarContabilizacaoInconsistencia.png and F_Preview.png into dir
// (created when missing). The listing shows the pending posting inconsistencies of the ERP
// database "Data_Base"; when it does not exist yet, one is made for the call that connects to
// databaseTarget ("sqlite:FOLDER" or a PostgreSQL URI). The database is left as it was found.
// Needs a QApplication; works offscreen. Throws on a failure.
void writeErrorScreenshots(const QString& dir, const QString& databaseTarget);
