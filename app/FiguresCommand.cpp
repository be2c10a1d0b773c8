// dre figures: the income statement's figures as the report run computes them, as one JSON
// document, and the printed report as PDF or PNG pages; the same run as dre report.

#include "app/FiguresCommand.h"

#include "app/ReportCommand.h"

int runFigures(const QStringList& args) {
    return runReportBatch(args, BatchCommand::Figures);
}
