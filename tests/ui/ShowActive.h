#pragma once
// Shows a window and waits until it is the active one: focus changes do nothing before that.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

inline void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}
