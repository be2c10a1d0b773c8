// A report window opened before any DBSync: the module connects on its own with its settings,
// runs its after-connect statements, and shows errors in the default message box.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/module/ModuleHost.h"
#include "tests/module/WhileModal.h"

namespace moduletest {
namespace {

const QString kReportWindow = QStringLiteral("F_RDemonstrativoResultadoExercicio");

// Points $DRE_CONFIG at settings for the test database while alive.
class OwnSettings {
public:
    OwnSettings(const QString& target, int defaultCompany) {
        path_ = dir_.filePath(QStringLiteral("dre.ini"));
        QSettings ini(path_, QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/server_name"), target);
        ini.setValue(QStringLiteral("database/default_company"), defaultCompany);
        ini.sync();
        previous_ = qgetenv("DRE_CONFIG");
        qputenv("DRE_CONFIG", path_.toLocal8Bit());
    }
    ~OwnSettings() {
        if (previous_.isEmpty())
            qunsetenv("DRE_CONFIG");
        else
            qputenv("DRE_CONFIG", previous_);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    QByteArray previous_;
};

using OwnConnectionTest = ModuleHostTest;

TEST_P(OwnConnectionTest, WorksOnItsOwnConnectionAndShowsErrorsInThePlainMessageBox) {
    OwnSettings settings(db->target(), 2);
    ModuleLibrary module;

    // The company box starts on the company that the after-connect statements selected.
    module.open(0);
    const auto windows = visibleWindowsNamed(kReportWindow);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]
                    ->findChild<QComboBox*>(QStringLiteral("cbxEmpresa"))
                    ->currentText()
                    .contains("Empresa 2"));

    // A failing statement in a window's handler: no error window yet, the plain box.
    dropCompanyTable();
    QStringList boxes;
    {
        WhileModal user([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            boxes << (box ? box->text() : modal->objectName());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        module.open(0);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("empresa", Qt::CaseInsensitive)) << boxes[0].toStdString();
    EXPECT_TRUE(visibleWindowsNamed(QStringLiteral("F_Erro")).isEmpty());
}

DRE_INSTANTIATE_ENGINES(OwnConnectionTest);

}  // namespace
}  // namespace moduletest
