#pragma once
// dre figures: the income statement's figures on a database, as one JSON document.

#include <QStringList>

// dre figures --db DB --empresa N [--inicio DD/MM/YYYY] [--fim DD/MM/YYYY] [--empresa-local N]
//   [--data-base DD/MM/YYYY] [--conta N] [--relativo B|E|V|C] [--almoxarifados L]
//   [--categorias L] [--tipo P|M|T] [--familia N] [--grupo N] [--desconsidera-contas L]
//   [--desconsidera-grupos L] --json
// Returns 0 done (also without rows), 1 a database error, 2 bad input (UsageError).
int runFigures(const QStringList& args);
