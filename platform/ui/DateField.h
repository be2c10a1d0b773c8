#pragma once
// Date fields as users of desktop ERPs know them. A field left with a typed text that is not a
// real date (31/02, month 00, a half-typed mask) says so and keeps the focus; a field holding no
// digit reads as "not entered" and may be left. Alt+Down or F4 opens a calendar; the day chosen
// there is typed into the field.

class QLineEdit;

namespace pui {

// Installs both rules on edit, whose text is a date in the module's short date format.
void makeDateField(QLineEdit* edit);

// The exit check alone: nothing for a field without digits or with a real date; otherwise the
// warning "'31/02/2026' não é uma data válida.", the focus back on the field and a silent abort.
void checkDateField(QLineEdit* edit);

}  // namespace pui
