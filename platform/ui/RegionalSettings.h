#pragma once
// The separators of numbers (decimal comma or point, thousands) are the user's regional ones:
// Qt's default locale. A process without regional settings of its own, the C or POSIX locale
// (the default of many Linux installations and containers), would print "1,152,589.14" beside
// the module's dd/mm/yyyy dates; it gets Brazil's separators instead, as the module fixes its
// short date format. A locale the user chose is kept.

namespace pui {

// Makes Brazilian Portuguese Qt's default locale when the default is the C locale.
void useBrazilianSeparatorsWithoutRegionalSettings();

}  // namespace pui
