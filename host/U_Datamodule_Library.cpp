#include "host/U_Datamodule_Library.h"

#include "host/ModuleSettings.h"
#include "host/U_NORVA.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/BuiltInTexts.h"
#include "platform/ui/Language.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The value of name in the list as a number, or fallback when missing or not a number.
double numberParam(const pdb::Database& db, const QString& name, double fallback) {
    bool ok = false;
    const double v = db.param(name).trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

int integerParam(const pdb::Database& db, const QString& name, int fallback) {
    bool ok = false;
    const int v = db.param(name).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

QStringList TDataModule_Library::storedDefaultParams() {
    const host::ModuleSettings s = host::ModuleSettings::load();
    return {
        QStringLiteral("SERVER NAME=") + s.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + s.userName,
        // The password stays out of the list: the list is the host's to read and replace.
        QStringLiteral("DEFAULT COMPANY=") + s.defaultCompany,
    };
}

TDataModule_Library::TDataModule_Library() {
    const host::ModuleSettings s = host::ModuleSettings::load();
    rolePassword_ = s.rolePassword;
    Database1.setParams(storedDefaultParams());
    Database1.setTarget(s.serverName);
    // Who logs in goes to the engine as its own values, never pasted into the target.
    Database1.setLogin({s.userName, s.password});
    Database1.afterConnect = [this](pdb::Database& db) { Database1AfterConnect(db); };
    DataModule_Library = this;
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
    pui::loadBuiltInTextsBesideHost();  // a missing file leaves the built-in texts
    pui::loadToolkitTexts(pui::LanguageDispatcher::instance().activeLanguage());
}

TDataModule_Library::~TDataModule_Library() {
    Database1.close();          // an adopted handle is only forgotten
    pui::unloadBuiltInTexts();  // the translated texts belong to the data module
    pui::unloadToolkitTexts();
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

void TDataModule_Library::Database1AfterConnect(pdb::Database& sender) {
    pdb::Query q(sender.name());
    // The role password is quoted as a name with doubled quotes, so no character of it can end
    // the statement; and it is cut out of any error, which would otherwise carry the statement.
    QString quoted = rolePassword_;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    q.setSql(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"") + quoted +
             QStringLiteral("\""));
    try {
        q.execSQL();
    } catch (const pdb::DbError& e) {
        QString message = e.message();
        if (!rolePassword_.isEmpty()) message.replace(rolePassword_, QStringLiteral("***"));
        throw pdb::DbError(e.kind(), message, QStringLiteral("SET ROLE NORVA_USER"), e.sqlState());
    }
    q.setSql(QStringLiteral("BEGIN NORVA.SET_NLS_PARAMETERS; END;"));
    q.execSQL();
    q.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa"))
        .setFloat(numberParam(sender, QStringLiteral("DEFAULT COMPANY"), 1));
    q.execSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    pdb::Query q(pdb::kDataBase);
    q.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setFloat(codigo_empresa);
    q.execSQL();
}

void TDataModule_Library::AdoptHostConnection(pdb::Connection* handle) {
    Database1.close();                          // 1
    Database1.adopt(handle);                    // 2
    const QString lines = TakeSessionParams();  // 3
    Database1.close();                          // 4: forgotten, not closed
    QStringList list = lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    Database1.setParams(list);  // 5
    Database1.adopt(handle);    // 6
    const int language = integerParam(Database1, QStringLiteral("LANGUAGE"), 1);
    pui::LanguageDispatcher::instance().setActiveLanguage(language);  // 7
    pui::loadToolkitTexts(language);  // Qt's own dialogs speak the same language
}
