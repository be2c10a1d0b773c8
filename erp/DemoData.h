#pragma once
// Demo data for the ERP database: a Brazilian trading company group with several years of stock,
// purchases, billing and finance. Deterministic: the same scale and seed give the same rows.

#include <QString>
#include <QtGlobal>

#include "platform/db/Connection.h"

namespace erp {

// The history covers the five calendar years up to this day, whatever today is.
constexpr int kDemoFirstYear = 2022;
constexpr int kDemoLastYear = 2026;

// Fills a database that holds the schema and no data, in one transaction. Scale 1 is small;
// scale N has about N times the materials, stock history, invoices, billing rows and titles.
void generateDemoData(pdb::Connection& c, int scale, quint64 seed);

// Creates the schema and the demo data at target ("sqlite:FOLDER" or a PostgreSQL URI), all or
// nothing. An existing ERP database there is refused unless force is set; then it is replaced
// (SQLite: the six schema files; PostgreSQL: the six schemas). Throws std::runtime_error for a
// refusal and pdb::DbError for an engine failure.
void createDemoDatabase(const QString& target, int scale, quint64 seed, bool force);

}  // namespace erp
