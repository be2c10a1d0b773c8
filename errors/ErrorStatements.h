#pragma once
// The statements of the error window and the inconsistency listing, in the ERP database's SQL.

#include <QString>

namespace errors {

// One row, MENSAGEM: the user's wording of the error text bound as :1.
QString userMessageSql();
// Records the inconsistencies of the failed on-line posting.
QString recordInconsistenciesBlock();
// Clears what the package recorded and every row of the inconsistency table.
QString clearInconsistenciesBlock();
// The recorded inconsistencies, by date and kind, with DESCRICAO cut to 250 characters.
QString inconsistenciesSql();

}  // namespace errors
