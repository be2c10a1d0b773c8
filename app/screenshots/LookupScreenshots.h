#pragma once
// Pictures of the lookup dialogs, each opened over a few rows of the ERP database, for looking
// at their layouts without a screen.

#include <QString>

// Writes one PNG per lookup dialog into dir (created when missing). The dialogs run on the
// module's database "Data_Base"; when it does not exist yet, one is made for the call that
// connects to databaseTarget ("sqlite:FOLDER" or a PostgreSQL URI). Throws on a failure.
void writeLookupScreenshots(const QString& dir, const QString& databaseTarget);
