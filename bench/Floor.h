#pragma once
// The floor of the figures' benchmarks: one plain aggregate over the base rows the report must
// read (billing rows, purchase items, stock records of the listed warehouses). The extended
// floor adds the period's ledger movements of those warehouses and its receipts and payments
// with their titles. Parameters: data_inicial, data_final, codigo_empresa.

#include <QString>

namespace bench {

enum class FloorWarehouses { Listed, OfCompany };

QString floorSql(bool extended, FloorWarehouses warehouses = FloorWarehouses::Listed);

}  // namespace bench
