#pragma once
// A query's rows as a sheet: a header row with the field names, then one row per record with
// each cell written by the field's type (floats and integers as numbers, dates as spreadsheet
// dates, nulls of those as 0, anything else as the field's text).

namespace pdb {
class Query;
}

namespace xlsx {

class Sheet;

// Writes from the sheet's first row, walking the open query from its first record to its end.
void writeQueryRows(pdb::Query& query, Sheet& sheet);

}  // namespace xlsx
