/*
 * Shows the report window, lets pending events run so it is filled and painted, grabs it into a
 * PNG and hides it. The directory and the database are checked before the window is created; a
 * failed save throws after the window is hidden.
 */
#include "report/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <stdexcept>

#include "platform/db/Database.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"

void writeReportWindowScreenshot(const QString& dir) {
    QDir target(dir);
    if (!target.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + dir.toStdString());
    if (!pdb::Database::find(QStringLiteral("Data_Base")))
        throw std::runtime_error("The report window needs the database Data_Base");
    TF_RDemonstrativoResultadoExercicio window;
    window.show();  // the defaults come from the database as the window is shown
    QCoreApplication::processEvents();
    const QString path = target.filePath(QStringLiteral("F_RDemonstrativoResultadoExercicio.png"));
    const bool saved = window.grab().save(path);
    window.hide();
    if (!saved) throw std::runtime_error("Cannot write " + path.toStdString());
}
