// The numeric edit's text-to-value conversion: any text gives a number without a crash, a text
// without a leading "-" never gives a negative one, and a leading "-" negates the rest.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/NumEdit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double value = TNumEdit::TextToValue(text);
    if (std::isnan(value)) {
        std::fprintf(stderr, "NaN from %s\n", qPrintable(text));
        std::abort();
    }
    if (!text.startsWith(u'-')) {
        const double negated = TNumEdit::TextToValue(u'-' + text);
        if (value < 0 || negated != -value) {
            std::fprintf(stderr, "%s gives %.17g, with a minus %.17g\n", qPrintable(text), value,
                         negated);
            std::abort();
        }
    }
    return 0;
}
