#pragma once
// Reads a report layout file (JSON, described in LAYOUT.md) into a Layout.

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/reports/Layout.h"

namespace rpt {

// ReportError naming the file and the faulty entry when the file cannot be read or is invalid.
std::unique_ptr<Layout> readLayoutFile(const QString& path);
// baseDir resolves relative picture files.
std::unique_ptr<Layout> readLayout(const QByteArray& json, const QString& baseDir = {});

}  // namespace rpt
