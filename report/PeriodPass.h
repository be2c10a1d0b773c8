#pragma once
// The result sets of several periods read in one pass: each of the run's statements executes
// once for all the periods (report/IncomeStatementSql.h), and its rows are split by period, so
// the work follows the rows read, not the number of periods. Each period's sets are those a
// single run for the period returns.

#include <QList>

#include "report/IncomeStatement.h"
#include "report/IncomeStatementParameters.h"
#include "report/IncomeStatementSql.h"

namespace pdb {
class Query;
}

namespace report {

class IncomeStatementData;

// The six result sets of each period, in the order of `periods`. The periods differ only in
// their dates and base date; the IN-lists are written. The updated gross profit and the net
// profit, computed from a period's own figures, are opened per period by data's statements, as
// a single run opens them.
QList<StatementTables> readPeriodTables(const QList<IncomeStatementParameters>& periods,
                                        IncomeStatementData& data);

// The shape of the pass statements for the periods, and the binding of the periods and the
// run's options (the first period's) to the names a pass statement q uses: what
// readPeriodTables executes, for a caller that looks at the statements' plans.
PassShape passShape(const QList<IncomeStatementParameters>& periods);
void bindPass(pdb::Query& q, const QList<IncomeStatementParameters>& periods);

}  // namespace report
