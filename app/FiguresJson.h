#pragma once
// The figures of a run of the income statement as one JSON document: the parameters as
// the statements received them, whether there were rows, every result set in its column order, and
// the roll-forward check of each group ("conferencia") and its gross margin ("margens").

#include <QString>

class QTextStream;
namespace report {
struct IncomeStatement;
}

// noDataMessage: the message of a run that found no row (written as "mensagem"); empty when
// there were rows.
void writeFiguresJson(QTextStream& out, const report::IncomeStatement& statement,
                      const QString& noDataMessage);
