#include "app/screenshots/ReportScreenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <stdexcept>

#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"

namespace {

QDir targetDir(const QString& dir) {
    QDir target(dir);
    if (!target.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + dir.toStdString());
    if (!pdb::Database::find(pdb::kDataBase))
        throw std::runtime_error("The report window needs the database Data_Base");
    return target;
}

void save(const QPixmap& picture, const QString& path) {
    if (!picture.save(path)) throw std::runtime_error("Cannot write " + path.toStdString());
}

}  // namespace

void writeReportWindowScreenshot(const QString& dir) {
    const QDir target = targetDir(dir);
    TF_RDemonstrativoResultadoExercicio window;
    window.show();  // the defaults come from the database as the window is shown
    QCoreApplication::processEvents();
    const QPixmap picture = window.grab();
    window.hide();
    save(picture, target.filePath(QStringLiteral("F_RDemonstrativoResultadoExercicio.png")));
}

void writeReportPreviewScreenshot(const QString& dir, const QDate& start, const QDate& end) {
    const QDir target = targetDir(dir);
    QStringList messages;
    const pui::MessageHook previous = pui::setMessageHook([&](const pui::ShownMessage& m) {
        messages << m.text;
        return pui::MessageResult::Ok;
    });
    TF_RDemonstrativoResultadoExercicio window;
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    window.Edt_DataInicio->setDate(start);
    window.Edt_DataFim->setDate(end);

    QPixmap picture;
    // While the preview is shown modally: wait until the page box has generated the report, then
    // take the picture at a size where the page can be read, and close the preview.
    QTimer watcher;
    int ticks = 0;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        TF_Preview* preview = F_Preview;
        if (!preview || !preview->isVisible()) return;
        if (!messages.isEmpty() || ++ticks > 1000) {  // generation failed: nothing to show
            preview->close();
            return;
        }
        if (preview->ppViewer1->pageCount() == 0) {
            preview->activateWindow();
            return;
        }
        watcher.stop();
        preview->setWindowState(Qt::WindowNoState);  // maximized offscreen is too small to read
        preview->resize(1400, 1000);
        QCoreApplication::processEvents();
        picture = preview->grab();
        preview->close();
    });
    watcher.start(10);
    window.B_Visualiza->click();
    watcher.stop();
    pui::setMessageHook(previous);
    window.hide();
    if (!messages.isEmpty()) throw std::runtime_error(messages.join(u'\n').toStdString());
    if (picture.isNull()) throw std::runtime_error("The preview showed no page");
    save(picture, target.filePath(QStringLiteral("F_Preview_Demonstrativo.png")));
}
