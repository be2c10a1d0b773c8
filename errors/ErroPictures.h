#pragma once
// The two pictures of the error window, drawn rather than stored: the background of the whole
// window and the warning symbol above the message.

#include <QPixmap>

// 479 x 208: white, a blue band down the left edge and a thin frame.
QPixmap erroBackgroundPicture();
// 53 x 57: a yellow warning triangle with an exclamation mark.
QPixmap erroSymbolPicture();
