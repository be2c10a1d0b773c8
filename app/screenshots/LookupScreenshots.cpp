/*
 * Opens each lookup dialog modally over the families, warehouses or groups of the ERP database and
 * saves its picture while it is up. The SQL texts alias their columns with quoted headings such as
 * "Código" and "Descrição". shoot schedules the grab inside the dialog's modal loop. The database
 * Data_Base is made for the call when missing and kept until every dialog has been shot.
 */
#include "app/screenshots/LookupScreenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "platform/db/Database.h"

namespace {

const QString kFamilies = QStringLiteral(
    "select f.codigo_familia \"Código\", f.nome \"Descrição\" from norva_mat.familia f");
const QString kGroups = QStringLiteral(
    "select g.codigo_grupo \"Código\", g.nome \"Descrição\", g.ativo \"ATIVO\" "
    "from norva_mat.grupo g");
const QString kWarehouses = QStringLiteral(
    "select a.codigo_almoxarifado \"Código\", a.nome \"Descrição\" "
    "from norva_mat.almoxarifado a");

// Runs open (which shows dialog modally) and saves the dialog's picture once it is up.
void shoot(QDialog& dialog, const QDir& dir, const QString& name,
           const std::function<void()>& open) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    bool saved = false;
    // This zero-delay timer fires once the modal loop started by open is running. Processing
    // events first lets the dialog finish what it does on showing before the grab, and reject ends
    // the loop so open returns.
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();  // what the dialog does once shown
        saved = dialog.grab().save(path);
        dialog.reject();
    });
    open();
    if (!saved) throw std::runtime_error("Cannot write " + path.toStdString());
}

}  // namespace

void writeLookupScreenshots(const QString& dir, const QString& databaseTarget) {
    QDir target(dir);
    if (!target.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + dir.toStdString());
    // Declared before the dialogs' blocks so the database outlives every dialog; when made here,
    // it is destroyed on return.
    std::unique_ptr<pdb::Database> own;
    if (!pdb::Database::find(pdb::kDataBase)) {
        own = std::make_unique<pdb::Database>(pdb::kDataBase);
        own->setTarget(databaseTarget);
    }
    {
        TF_PesquisaGlobal5 dialog;
        shoot(dialog, target, QStringLiteral("F_PesquisaGlobal5"),
              [&] { dialog.Open(kFamilies, 1, 2, 1, pgWordSearch, QStringLiteral("Código")); });
    }
    {
        TF_PesquisaMultiplaSelecao5 dialog;
        shoot(dialog, target, QStringLiteral("F_PesquisaMultiplaSelecao5"),
              [&] { dialog.Open(kWarehouses, 1, 1, 3, pgWordSearchMultiplaSelecao, {}); });
    }
    {
        TF_PesquisaGlobal dialog;
        // Unlike the others, this dialog is set up through its fields before Open is called; its
        // filter carries a :WordSearch parameter compared against upper(f.nome).
        dialog.Query.setSql(kFamilies + QStringLiteral(" where upper(f.nome) like :WordSearch"));
        dialog.ResultField = 1;
        dialog.WordSearch = true;
        shoot(dialog, target, QStringLiteral("F_PesquisaGlobal"), [&] { dialog.Open(); });
    }
    {
        TF_PesquisaGlobal2 dialog;
        shoot(dialog, target, QStringLiteral("F_PesquisaGlobal2"),
              [&] { dialog.Open(kFamilies, 1, 2, 1, pgWordSearch); });
    }
    {
        TF_PesquisaGlobal5Report dialog;
        // The group query is wrapped so that each row starts with a constant SEL column of '0',
        // together with the multiple-selection flag set on the next line.
        dialog.parametrosPesquisa.Sql =
            QStringLiteral("select '0' SEL, x.* from (") + kGroups + QStringLiteral(") x");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        shoot(dialog, target, QStringLiteral("F_PesquisaGlobal5Report"), [&] { dialog.Open(); });
    }
}
