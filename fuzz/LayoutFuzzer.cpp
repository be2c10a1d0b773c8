// The report layout reader: any file either reads into a layout or is refused with a
// ReportError, never a crash, a hang or another exception.
#include <QByteArray>
#include <cstdint>

#include "platform/reports/LayoutReader.h"
#include "platform/reports/ReportError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        rpt::readLayout(json);
    } catch (const rpt::ReportError&) {
        // A refused layout names the faulty entry: the expected outcome of bad input.
    }
    return 0;
}
