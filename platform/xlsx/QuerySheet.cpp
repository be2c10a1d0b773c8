/*
 * Copies an open query's result into a sheet, from its first record to its end, with the field
 * names in row 0.
 */
#include "platform/xlsx/QuerySheet.h"

#include "platform/db/Query.h"
#include "platform/xlsx/Workbook.h"

namespace xlsx {

void writeQueryRows(pdb::Query& query, Sheet& sheet) {
    const int fields = query.fieldCount();
    // Rewinds first, so every record is written whatever record the query was on.
    query.first();
    for (int c = 0; c < fields; ++c) sheet.writeText(0, c, query.field(c).name());
    // Row 0 holds the header, so the k-th record (counting from 1) lands on row k; the query is
    // left at its end.
    for (int r = 1; !query.eof(); ++r, query.next()) {
        for (int c = 0; c < fields; ++c) {
            const pdb::Field field = query.field(c);
            switch (field.type()) {
                case pdb::FieldType::Float:
                    sheet.writeNumber(r, c, field.asFloat());
                    break;
                case pdb::FieldType::Integer:
                    // Integers are stored as doubles, the one number type the sheet writes.
                    sheet.writeNumber(r, c, double(field.asInteger()));
                    break;
                case pdb::FieldType::Date:
                case pdb::FieldType::DateTime:
                    sheet.writeDateTime(r, c, field.asDateTime());
                    break;
                default:
                    // Every other type goes in as the field's text.
                    sheet.writeText(r, c, field.asString());
            }
        }
    }
}

}  // namespace xlsx
