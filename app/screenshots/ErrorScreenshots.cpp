/*
 * Takes PNG pictures of three modal windows: the error window with a fixed message, the
 * posting-inconsistency listing filled from rows copied for the purpose, and the preview showing
 * that listing's report. Each window goes through shoot, which grabs it from inside its own modal
 * loop. The listing and the preview read the database Data_Base, which writeErrorScreenshots makes
 * for the call when it is missing.
 */
#include "app/screenshots/ErrorScreenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

#include "errors/ErrorStatements.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/reports/Report.h"

namespace {

void run(const QString& sql) {
    pdb::Query q(pdb::kDataBase);
    q.setSql(sql);
    q.execSQL();
}

// Runs show (which shows window modally) and saves the window's picture once it is up.
void shoot(QDialog& window, const QDir& dir, const QString& name,
           const std::function<void()>& show) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    bool saved = false;
    // The timer is queued with the window as context and first fires once the modal loop started
    // by show is running. done ends that loop so show returns. If the lambda never runs, saved
    // stays false and the call throws.
    QTimer::singleShot(0, &window, [&] {
        QCoreApplication::processEvents();  // what the window does once shown
        saved = window.grab().save(path);
        window.done(QDialog::Rejected);
    });
    show();
    if (!saved) throw std::runtime_error("Cannot write " + path.toStdString());
}

void shootListingAndPreview(const QDir& dir) {
    // The pending rows are copied for the listing and the copies removed again; the pending
    // rows themselves are left alone.
    run(errors::recordInconsistenciesBlock());
    // Declared after the copy, so its destructor removes the copies on every exit, including a
    // throw from shoot. It swallows errors because a destructor that throws during unwinding ends
    // the program.
    struct Cleanup {
        ~Cleanup() {
            try {
                run(QStringLiteral("DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
            } catch (...) {
            }
        }
    } cleanup;
    TF_ProcessarContabilizacaoInconsistencia listing;
    shoot(listing, dir, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"),
          [&] { listing.exec(); });
    TF_Preview preview;
    preview.resize(979, 692);
    // The preview draws the listing's report, so the listing must still exist for this shot; its
    // device type is switched to the screen before the preview is opened.
    listing.Relatorio->setDeviceType(rpt::DeviceType::Screen);
    shoot(preview, dir, QStringLiteral("F_Preview"), [&] { preview.Execute(*listing.Relatorio); });
}

}  // namespace

void writeErrorScreenshots(const QString& dir, const QString& databaseTarget) {
    QDir target(dir);
    if (!target.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + dir.toStdString());
    {
        TF_Erro window;
        window.Memo1->setPlainText(
            QStringLiteral("Registro duplicado: já existe um registro com estes dados."));
        shoot(window, target, QStringLiteral("F_Erro"), [&] { window.exec(); });
    }
    // Made only when no Data_Base exists, and destroyed on return after the listing and preview
    // are gone, which leaves the set of databases as it was found.
    std::unique_ptr<pdb::Database> own;
    if (!pdb::Database::find(pdb::kDataBase)) {
        own = std::make_unique<pdb::Database>(pdb::kDataBase);
        own->setTarget(databaseTarget);
    }
    shootListingAndPreview(target);
}
