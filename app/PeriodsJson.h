#pragma once
// The figures of a comparison of periods as one JSON document: the periods in order, each the
// document of a single run for that period (app/FiguresJson.h), beside the same dates a year
// earlier when compared, then the whole period's:
//   {"periodos": [{"inicio": "2025-01-01", "fim": "2025-01-31", "figuras": {...},
//                  "ano_anterior": {"inicio": ..., "fim": ..., "figuras": {...}}}, ...],
//    "total": {"inicio": ..., "fim": ..., "figuras": {...}, "ano_anterior": {...}}}

#include <QString>

class QTextStream;
namespace report {
struct PeriodComparison;
}

void writePeriodsJson(QTextStream& out, const report::PeriodComparison& c);
