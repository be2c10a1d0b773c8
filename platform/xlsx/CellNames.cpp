/*
 * Converts rows and columns counted from 0 to spreadsheet column letters and cell names.
 */
#include "platform/xlsx/CellNames.h"

namespace xlsx {

QString columnLetters(int column) {
    QString letters;
    // Bijective base 26: column 27 gives c 28 and letter B, then c 1 and letter A, so "AB"; column
    // 0 gives "A".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

QString cellName(int row, int column, bool absolute) {
    const QString dollar = absolute ? QStringLiteral("$") : QString();
    // absolute puts $ before both parts: (6, 1, true) gives "$B$7".
    return dollar + columnLetters(column) + dollar + QString::number(row + 1);
}

}  // namespace xlsx
