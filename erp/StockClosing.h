#pragma once
// The monthly stock closing, an addition to the ERP's contract beside the stock routines:
//
//   norva_mat.fechamento_estoque (mes, codigo_almoxarifado, codigo_material, codigo_empresa,
//                                 quantidade, peso, ultimo)
//   norva_mat.fechamento_custo   (mes, codigo_empresa, codigo_material, custo_medio, ultimo)
//
// Invariant, at all times: every warehouse and material has a row under each month's first day
// (mes) from the month after its first movement's to the month after its last movement's,
// holding the balance quantity and weight after its last movement before that day, in the order
// of (data, sequencial_movimento): a month without movement carries the balance of the month
// before. Its last row, and only that, has ultimo = 1; it holds the balance at every later month
// too. Likewise for every company and material, with the average cost. So the balance before
// month M's first day is the row under M, or the last row when that is under an earlier month,
// which one reading of each index on (mes, ...) and (ultimo, mes, ...) gives for all records at
// once, by equality; the stock at any cut-off is that plus the movements of the cut-off's month
// before it, which is what the routines of the ledger give one record at a time.
//
// The closing is built with the ledger by the demo generator and kept exact by triggers on
// norva_mat.movimento_estoque: a movement written, changed or removed, in whatever month, sets
// from the ledger the rows whose balance it changes, updated in place: the row of its next
// month and the carried rows after it up to the month of the key's next movement, nothing
// else. Only when it is the key's first or latest movement do rows come into being or go, at
// that end of the key's range. So a back-dated movement costs a few index seeks and the rows of
// the months without movement that follow its own, however much history follows it.

#include "platform/db/Connection.h"

namespace erp {

// Fills the closing from the whole ledger, for one that was loaded without it (the demo
// generator writes it with the ledger).
void buildStockClosing(pdb::Connection& c);
// The triggers that keep the closing exact as movements are written, changed and removed.
void installStockClosingTrigger(pdb::Connection& c);
void dropStockClosingTrigger(pdb::Connection& c);

}  // namespace erp
