#pragma once
// The statement text of the lookup dialogs, edited line by line: the caller's statement wrapped
// in an outer select, the two marker lines after which the search condition and the order go,
// the search condition with the typed text kept out of the text as a bound parameter, and the
// order line. Column names written into the text are always quoted.

#include <QString>
#include <QStringList>

#include "platform/db/Value.h"

namespace lookup {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");
// The parameter that carries the typed search value.
inline const QString kSearchParam = QStringLiteral("ValorPesquisa");

// The operator lists, in the order the dialogs offer them.
const QStringList& searchOperators();       // "Iniciado", "Finalizado", "Contendo", "=", ...
const QStringList& searchOperatorsOlder();  // "Contendo", "Iniciado", "Finalizado", "=", ...

enum class CaseMode { Upper, Lower, Identical };

// A name in double quotes, inner double quotes doubled.
QString quoteName(const QString& name);

// The text without leading and trailing blanks and control characters.
QString trimControls(const QString& text);

// "SELECT * FROM (", sql, ")", the two markers and, for a non-empty orderField, its order line.
QStringList lookupLines(const QString& sql, const QString& orderField = {});
// The same with a head of one's own ("SELECT T.*  FROM (", ... ") T ").
QStringList wrappedLines(const QString& head, const QString& sql, const QString& tail,
                         const QString& orderField = {});

// Index of the last line that contains marker, or -1.
int lastLineContaining(const QStringList& lines, const QString& marker);

// The condition that follows the column expression, and the value bound to kSearchParam.
struct Predicate {
    QString sql;    // "LIKE :ValorPesquisa", "= :ValorPesquisa", ...
    QString value;  // the pattern for the LIKE forms, the value for the comparisons
};
// operatorItem is one of the operator items; value is trimmed here. Throws std::invalid_argument
// for an unknown operator.
Predicate predicate(const QString& operatorItem, const QString& value);

// The column expression of a case mode. A number column goes through to_char first where the
// case functions or LIKE need text, as the ERP's own database converts it implicitly.
QString columnExpression(const QString& column, CaseMode mode, pdb::FieldType type,
                         const QString& operatorItem);
QString caseValue(const QString& text, CaseMode mode);

// Replaces the search condition: what lies between the WHERE marker and the ORDER BY marker goes,
// then the WHERE marker and "WHERE <condition>" are put back before the ORDER BY marker.
void setSearchLine(QStringList& lines, const QString& condition);

// Replaces everything from the last ORDER BY marker on by the marker and one ascending order on
// column.
void setOrderLine(QStringList& lines, const QString& column);

}  // namespace lookup
