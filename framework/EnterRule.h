#pragma once
// The Enter rule of the framework's windows, so that a form fills without the mouse: Enter in a
// field moves to the next control in tab order (wrapping after the last) and is dropped; in a
// data grid it moves to the next column (wrapping to the first) and the grid still gets it; in
// a multi-line text box it is left alone.

class QWidget;

void applyEnterRule(QWidget* window, int& key);
