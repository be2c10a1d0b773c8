#pragma once
// The picture of the window's lookup buttons: a magnifying glass, drawn here rather than
// shipped as a bitmap so that it stays sharp at any scale.

#include <QIcon>

QIcon lookupGlyph();
