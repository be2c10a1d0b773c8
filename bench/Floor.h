#pragma once
// The floor of the figures' benchmarks: one plain aggregate over the base rows the report must
// read (billing rows, purchase items, stock records of the listed warehouses). The extended
// floor adds the period's ledger movements of those warehouses and its receipts and payments
// with their titles. The complete floor adds every other row the statements read, and reads
// each through the joins and look-ups by key the statements read it by: about what the
// statements would cost if grouping and computing the figures were free. It reads by key, as
// the statements do for periods of up to six months. Parameters: data_inicial,
// data_final, codigo_empresa, and data_base for the complete floor.

#include <QString>

namespace bench {

enum class FloorKind { Base, Extended, Complete };
enum class FloorWarehouses { Listed, OfCompany };

QString floorSql(FloorKind kind, FloorWarehouses warehouses = FloorWarehouses::Listed);

}  // namespace bench
