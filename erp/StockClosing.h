#pragma once
// The monthly stock closing, an addition to the ERP's contract beside the stock routines:
//
//   norva_mat.fechamento_estoque (mes, codigo_almoxarifado, codigo_material, codigo_empresa,
//                                 quantidade, peso)
//   norva_mat.fechamento_custo   (mes, codigo_empresa, codigo_material, custo_medio)
//
// Invariant, at all times: for every warehouse and material that moved in a month, the row of
// the next month's first day (mes) holds the balance quantity and weight after its last movement
// before that day, in the order of (data, sequencial_movimento); likewise for every company and
// material, the average cost after its last movement before that day. A month without movement
// has no row: the balance then is that of the latest row before it. So the stock at any cut-off
// is the latest closing row at or before the cut-off's month plus the movements from that month
// on, which is what the routines of the ledger give one record at a time.
//
// The closing is built with the ledger by the demo generator and kept exact by triggers on
// norva_mat.movimento_estoque: a movement written, changed or removed, in whatever month, sets
// the one closing row of its key and month from the ledger (updated in place, or removed when
// the key no longer moved in that month). No other row can change: a later month that moved has
// its own row, and one that did not reads the latest row before it. So a back-dated movement
// costs a few index seeks however much history follows it, and rewrites no other row.

#include "platform/db/Connection.h"

namespace erp {

// Fills the closing from the whole ledger, for one that was loaded without it (the demo
// generator writes it with the ledger).
void buildStockClosing(pdb::Connection& c);
// The triggers that keep the closing exact as movements are written, changed and removed.
void installStockClosingTrigger(pdb::Connection& c);
void dropStockClosingTrigger(pdb::Connection& c);

}  // namespace erp
