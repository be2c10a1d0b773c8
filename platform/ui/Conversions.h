#pragma once
// Conversions of what the user typed into values, with the errors the user reads when the text
// is not such a value: in Portuguese, naming the text.

#include <QDate>
#include <QString>
#include <stdexcept>

namespace pui {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading blanks, an optional sign and digits, within the range of int; anything else throws
// "'abc' não é um valor inteiro válido.".
int textToInteger(const QString& text);

// A whole date in the module's short date format (a real day: no 31/02, no month 0); anything
// else throws "'31/02/2026' não é uma data válida.".
QDate textToValidDate(const QString& text);

}  // namespace pui
