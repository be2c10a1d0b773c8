#pragma once
// The picture of the windows' lookup and file buttons: a magnifying glass, drawn here rather than
// shipped as a bitmap so that it stays sharp at any scale.

#include <QIcon>

QIcon lookupGlyph();
