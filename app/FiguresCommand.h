#pragma once
// dre figures: the income statement's figures on a database, as one JSON document, and the
// printed report; the same run as dre report (app/ReportCommand.h).

#include <QStringList>

// dre figures --db DB --empresa N [--inicio DD/MM/YYYY] [--fim DD/MM/YYYY] [--empresa-local N]
//   [--data-base DD/MM/YYYY] [--conta N] [--relativo B|E|V|C] [--almoxarifados L]
//   [--categorias L] [--tipo P|M|T] [--familia N] [--grupo N] [--desconsidera-contas L]
//   [--desconsidera-grupos L] [--language 1|2|3] (--json | --pdf FILE | --png DIR)...
// Returns 0 done (also --json alone without rows), 1 an error (database, device, handler),
// 2 bad input: a malformed option or a message of the checks, on stderr.
int runFigures(const QStringList& args);
