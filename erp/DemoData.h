#pragma once
// Demo data for the ERP database: the books of a Brazilian food distributor (a head office, its
// branch and a second company) over several years of stock, purchases, billing and finance.
// Deterministic: the same scale and seed give the same rows.

#include <QString>
#include <QtGlobal>

#include "platform/db/Connection.h"

namespace erp {

// The history covers these five calendar years.
constexpr int kDemoFirstYear = 2022;
constexpr int kDemoLastYear = 2026;

// The edition of the demo books, kept in norva.versao_demo: a demo database of an earlier
// edition is made anew by scripts/demo, which reads this line.
constexpr int kDemoBooksVersion = 3;

// The largest scale: about 11 MB of database a unit, so some 11 GB and hours of building at the
// bound; codes and counts stay far from any integer limit.
constexpr int kMaxDemoScale = 1000;

// Fills a database that holds the schema and no data, in one transaction. Scale 1 is small;
// scale N has about N times the materials, stock history, invoices, billing rows and titles.
// Throws std::invalid_argument for a scale outside 1..kMaxDemoScale.
void generateDemoData(pdb::Connection& c, int scale, quint64 seed);

// Creates the schema and the demo data at target ("sqlite:FOLDER" or a PostgreSQL URI), all or
// nothing: a failure or a killed build leaves what was there before as it was. An existing ERP
// database there is refused unless force is set; then it is replaced only once the new one is
// complete (SQLite: the new folder is built beside the old one and swapped in; PostgreSQL: the
// old schemas are dropped in the transaction that creates the new ones). Returns what was
// created, without any password. Throws std::runtime_error for a refusal, std::invalid_argument
// for a scale out of bounds and pdb::DbError for an engine failure.
QString createDemoDatabase(const QString& target, int scale, quint64 seed, bool force);

}  // namespace erp
