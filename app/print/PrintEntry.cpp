// libdre_print.so's entry point: dre report --print generates the pages and loads this library to
// print them, so that dre itself links no print support. Errors come back as text: the
// library's exceptions are its own.

#include <exception>

#include "platform/reports/Printer.h"

extern "C" __attribute__((visibility("default"))) bool drePrintPages(const rpt::Document* pages,
                                                                     const QString* jobName,
                                                                     const QString* outputFileName,
                                                                     QString* error) {
    try {
        rpt::printPages(*pages, *jobName, *outputFileName);
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
    }
    return false;
}
