#pragma once
// The name under which a query finds its database when it names none: the module's one
// database, registered by the module's data module (or by whoever hosts the statements).

#include <QString>

namespace pdb {

inline const QString kDataBase = QStringLiteral("Data_Base");

}  // namespace pdb
