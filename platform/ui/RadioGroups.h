#pragma once
// Radio groups as on the ERP's desktop: Tab (and the Enter rule of the windows) enters a group at
// its checked item and leaves it as one stop; the arrow keys move the choice within the group,
// not only the focus. A group is the set of auto-exclusive radio buttons of one parent.

class QWidget;

namespace pui {

// Applies the rules to every radio group among window's descendants. Safe to call again after
// controls were added.
void setUpRadioGroups(QWidget* window);

}  // namespace pui
