#pragma once
// Numbers as the ERP's database holds them: decimal, not binary. SQLite keeps money and
// quantities as binary floats, so 10.63 + 4.56 comes out as 15.190000000000001 and a sum as
// 8596.710000000001. A value stands for the decimal number of at most 15 significant digits
// nearest to it (a double carries 15 significant decimal digits exactly); these functions give
// that number, for the sums on SQLite and for everything that prints a figure.

#include <QString>

namespace pdb {

// The double nearest to v's decimal figure of at most 15 significant digits; v itself when it
// is not finite. decimalValue(10.63 + 4.56) == 15.19.
double decimalValue(double v);

// v's decimal figure as text: digits, '.', no group separators, no binary noise ("26371.94",
// "-0.5", "12"); a whole number below 1e15 without a fraction. "null" for NaN and infinities,
// so the text may go into JSON as it is.
QString decimalText(double v);

}  // namespace pdb
