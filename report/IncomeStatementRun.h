#pragma once
// IncomeStatementRun: the income statement without widgets. From a parameters value it runs the
// period and code checks, writes the code lists into the IN-list table, runs the statements and
// returns the statement as one value (report/IncomeStatement.h). This is the only place that
// orders a run's steps; the parameter window and the batch commands call run() and turn its
// outcome into their own form (message boxes and focus, or stderr and an exit code). What the
// user must be told comes back as check outcomes; nothing here shows anything.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "report/IncomeStatement.h"
#include "report/IncomeStatementParameters.h"
#include "report/ParameterChecks.h"

namespace report {

class IncomeStatementData;

// Who meets the run's messages.
enum class RunAudience {
    // A program: every message comes back, and the parameters are used as given.
    Program,
    // A window shows each message and goes on after a warning, and its fields follow what the
    // checks found: a code whose name changed drops its exclusions, no family empties the group.
    Window,
    // A batch run cannot answer a message: the first one ends it. Parameters as given.
    Batch,
};

// What a run tells, in the order the user sees it, and what it produced.
struct RunOutcome {
    QList<CheckOutcome> messages;
    // The parameters as the run used them: the names its checks found, and for a window the
    // fields as they follow the checks. Set however far the run went.
    IncomeStatementParameters parameters;
    // The statement, once the statements ran: also when they found no row (a stopping "no data"
    // message then ends the list).
    std::optional<IncomeStatement> statement;

    // The statement is there to print: nothing stopped the run.
    bool ready() const { return statement && (messages.isEmpty() || !messages.last().stops); }
};

// The statements of a pass, one per period; none when a message stopped it (no warehouse).
struct PassOutcome {
    QList<IncomeStatement> statements;
    CheckOutcome stop;
};

// A company of the window's lists: its code and the text the list shows.
struct CompanyEntry {
    double code = 0;
    QString text;
};

class IncomeStatementRun {
public:
    IncomeStatementRun();
    ~IncomeStatementRun();
    IncomeStatementRun(const IncomeStatementRun&) = delete;
    IncomeStatementRun& operator=(const IncomeStatementRun&) = delete;

    // What the window shows when it opens: today's dates, the session's company (none when the
    // user may not see it) and every local company, and the company's warehouses, which are
    // also written under IN-list key 1. Reads the company lists.
    IncomeStatementParameters defaults();

    // The company lists that defaults() read: every company the user may see, and the local
    // companies after a row 0 " <Todas>".
    const QList<CompanyEntry>& companies() const { return companies_; }
    const QList<CompanyEntry>& localCompanies() const { return localCompanies_; }
    static bool lists(const QList<CompanyEntry>& companies, double code);

    // The whole run: the period, the three codes (their names replace p's), the code lists into
    // the IN-list table, then the statements. A list line that is not an integer is the
    // conversion error (thrown); a database error is thrown as it comes.
    RunOutcome run(IncomeStatementParameters p, RunAudience audience = RunAudience::Program);

    // The statements of several periods, each the one run() returns for its period, read in one
    // pass per statement (report/PeriodPass.h). The periods differ only in their dates and base
    // date, and were checked as a whole: no check runs here. A period without rows is a
    // statement without rows.
    PassOutcome runPass(const QList<IncomeStatementParameters>& periods);

private:
    struct Lists;
    // Writes p's code lists into the IN-list table and the figures' choices into the data sets.
    Lists writeLists(const IncomeStatementParameters& p);
    // The statement of p from its result sets: the one code for single runs and passes.
    IncomeStatement statementOf(const IncomeStatementParameters& p, const Lists& lists,
                                StatementTables tables, const QString& user);
    // The statement once the checks passed; a stopping outcome when there is no warehouse
    // (no statement then) or no row.
    CheckOutcome readStatement(const IncomeStatementParameters& p,
                               std::optional<IncomeStatement>& statement);
    // The header lines that come from p and the company lists.
    StatementHeader headerOf(const IncomeStatementParameters& p) const;

    std::unique_ptr<IncomeStatementData> data_;
    QList<CompanyEntry> companies_, localCompanies_;
    std::optional<QImage> logo_;  // read once per run object, also when there is none
};

}  // namespace report
