#pragma once
// Pictures of the framework's windows, for looking at their layouts without a screen.

#include <QString>

// Writes one PNG per framework window into dir (created when missing), named after the window's
// layout (F_Print_Form5.png, ...). Needs a QApplication (pui::Application::ensureQtApplication);
// works offscreen. Throws std::runtime_error when a file cannot be written.
void writeFrameworkScreenshots(const QString& dir);
