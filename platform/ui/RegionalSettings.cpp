/*
 * Switches Qt's default locale to Brazilian Portuguese, but only while the current default is the
 * C locale.
 */
#include "platform/ui/RegionalSettings.h"

#include <QLocale>

namespace pui {

void useBrazilianSeparatorsWithoutRegionalSettings() {
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

}  // namespace pui
