// dre figures: the income statement's figures as the report window computes them, as one JSON
// document, and the printed report as PDF or PNG pages; a run of the window like dre report.

#include "app/FiguresCommand.h"

#include "app/ReportCommand.h"

int runFigures(const QStringList& args) {
    return runReportBatch(args, BatchCommand::Figures);
}
