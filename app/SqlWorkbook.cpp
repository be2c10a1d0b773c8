/*
 * Writes a statement's rows as a workbook through the report layer's Query rather than
 * Connection::execute. A pdb::Database adopts the given connection, each parameter is bound by
 * name with the setter for its type, and the query is opened. Its rows are then written to one
 * sheet, and the workbook is saved.
 */
#include "app/SqlWorkbook.h"

#include <stdexcept>

#include "platform/db/DataBaseName.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/xlsx/QuerySheet.h"
#include "platform/xlsx/Workbook.h"

namespace {

// Each ParamType maps to the setter of the same kind; Null clears the parameter.
void bind(pdb::Param param, const pdb::ParamValue& value) {
    switch (value.type) {
        case pdb::ParamType::Float:
            return param.setFloat(value.value.toDouble());
        case pdb::ParamType::Integer:
            return param.setInteger(value.value.toLongLong());
        case pdb::ParamType::DateTime:
            return param.setDateTime(value.value.toDateTime());
        case pdb::ParamType::Text:
            return param.setText(value.value.toString());
        case pdb::ParamType::Null:
            return param.clear();
    }
}

}  // namespace

int writeStatementWorkbook(pdb::Connection& connection, const QString& statement,
                           const pdb::ParamMap& params, const QString& path) {
    pdb::Database database(pdb::kDataBase);
    database.adopt(&connection);
    pdb::Query query;
    query.setSql(statement);
    for (auto it = params.begin(); it != params.end(); ++it)
        bind(query.paramByName(it->first), it->second);
    query.open();
    // Checked before the Workbook is constructed, so a statement without columns reaches no
    // workbook.
    if (query.fieldCount() == 0)
        throw std::runtime_error("O comando não devolve linhas: nenhuma planilha foi gravada.");
    xlsx::Workbook book(path);
    xlsx::writeQueryRows(query, book.addSheet(QStringLiteral("Relatório")));
    book.save();
    // The count returned is the query's recordCount after the rows were written.
    return query.recordCount();
}
