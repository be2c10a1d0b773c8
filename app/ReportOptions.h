#pragma once
// The options of a batch run of the income statement window (dre report, dre figures): what to
// fill into the window's fields and where the result goes. Only the form of each value is
// checked here; whether the database accepts it is for the window's own checks.

#include <QString>
#include <QStringList>
#include <optional>

enum class BatchCommand { Report, Figures };

struct ReportOptions {
    QString database;  // the target of --db, DRE_DB or the demo database

    // Fields of the window; an option not given keeps the window's default. The company is
    // always given: it is also the session's company.
    std::optional<int> empresa, empresaLocal, conta, familia, grupo;
    std::optional<QString> inicio, fim, dataBase;  // dd/mm/yyyy
    std::optional<QString> relativo;               // B, E, V or C
    std::optional<QString> tipo;                   // P, M or T
    // Memo lines (codes, as typed); an empty list empties the memo.
    std::optional<QStringList> almoxarifados, categorias, desconsideraContas, desconsideraGrupos;

    int language = 1;  // the host's LANGUAGE: 1 Portuguese, 2 Spanish, 3 English

    QString pdfPath;   // empty: no PDF
    QString pngDir;    // empty: no PNG pages
    QString xlsxPath;  // empty: no workbook
    bool json = false;
    // Period columns: the period cut into calendar months, each period beside the same dates a
    // year earlier.
    bool porMes = false;
    bool compararAnoAnterior = false;
    bool print = false;  // to the default printer, without a dialog (dre report only)
};

// Reads args; UsageError on anything malformed or missing.
ReportOptions parseReportOptions(const QStringList& args, BatchCommand command);
