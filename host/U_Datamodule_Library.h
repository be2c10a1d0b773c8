#pragma once
// The data module: the module's one database, `Database1` under the name "Data_Base", its stored
// default parameters, the adoption of a host's connection, and the interface language.

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace pdb {
class Connection;
}

class TDataModule_Library {
public:
    TDataModule_Library();
    ~TDataModule_Library();

    pdb::Database Database1{pdb::kDataBase};

    // Takes over the host's open connection and its session parameters, and sets the interface
    // language from LANGUAGE.
    void AdoptHostConnection(pdb::Connection* handle);
    // Selects the company of the database session.
    void SetEmpresa(double codigo_empresa);

    // The grid and editor texts from "traducaodevexpress.ini" beside the host, when it exists.
    void DataModuleCreate();
    void Database1AfterConnect(pdb::Database& sender);

    // The stored defaults of Database1's parameter list, with the settings filled in.
    static QStringList storedDefaultParams();

private:
    QString rolePassword_;
};

// The module-wide reference, set while the data module exists.
extern TDataModule_Library* DataModule_Library;
