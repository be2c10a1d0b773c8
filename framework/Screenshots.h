#pragma once
// Pictures of the framework's windows, for looking at their layouts without a screen.

#include <QString>

// Writes one PNG per framework window into dir (created when missing). Throws on a write
// failure.
void writeFrameworkScreenshots(const QString& dir);
