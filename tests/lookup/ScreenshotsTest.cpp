// The pictures of the lookup dialogs over a few rows of the ERP schema. One engine: the pictures
// show layouts, which do not depend on where the rows come from.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "app/screenshots/LookupScreenshots.h"
#include "erp/SqliteRoutines.h"
#include "platform/db/Database.h"
#include "tests/support/ErpTest.h"

TEST(LookupScreenshots, EveryDialogIsPicturedWithItsRows) {
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(pdb::Engine::SQLite, testsupport::erpSchema());
    for (const char* sql : {
             "insert into norva_mat.familia values (1, 'Cimentos', 1)",
             "insert into norva_mat.familia values (2, 'Tintas', 1)",
             "insert into norva_mat.grupo values (1, 10, 'Cimento CP II', 1)",
             "insert into norva_mat.grupo values (1, 11, 'Cimento branco', 0)",
             "insert into norva_mat.grupo values (2, 20, 'Tinta acrílica', 1)",
             "insert into norva_mat.grupo values (2, 21, 'Esmalte sintético', 1)",
             "insert into norva_mat.almoxarifado values (1, 1, 'Depósito central', 1)",
             "insert into norva_mat.almoxarifado values (2, 1, 'Loja', 1)",
         })
        db.connection().execute(QString::fromUtf8(sql));
    pdb::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(&db.connection());

    QTemporaryDir dir;
    // For looking at them: DRE_KEEP_SCREENSHOTS=1 keeps the folder and prints where it is.
    if (qEnvironmentVariableIsSet("DRE_KEEP_SCREENSHOTS")) {
        dir.setAutoRemove(false);
        std::printf("lookup screenshots in %s\n", qPrintable(dir.path()));
    }
    writeLookupScreenshots(dir.path(), db.target());
    for (const char* name : {"F_PesquisaGlobal5", "F_PesquisaMultiplaSelecao5", "F_PesquisaGlobal",
                             "F_PesquisaGlobal2", "F_PesquisaGlobal5Report"}) {
        const QImage image(dir.filePath(QString::fromLatin1(name) + ".png"));
        EXPECT_FALSE(image.isNull()) << name;
    }
}
