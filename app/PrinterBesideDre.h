#pragma once
// dre's printer: the pages are generated here and printed by libdre_print.so beside dre, loaded at
// the first print, so that dre itself links no print support. No print dialog: dre has no window.

// Makes it the printer of every report of the process (rpt::Report::setPrinterDevice).
void usePrinterBesideDre();
