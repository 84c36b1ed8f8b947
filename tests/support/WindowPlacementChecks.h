#pragma once

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

// Makes a window the one the user works in, as a click into it would, so that a window it
// opens opens over it.
inline void ActivateWindow(QWidget* window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// A window opened over a rectangle (the window it was opened from, or the screen) lies
// inside the screen's free area, its centre on the rectangle's centre, moved along each
// axis only as far as keeps it inside.
inline void ExpectCentredOver(const QWidget* window, const QRect& over)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    const auto centre = [](int start, int length) { return start + length / 2.0; };
    const auto keptInside = [&](double wanted, int areaStart, int areaLength, int length) {
        return std::clamp(wanted, centre(areaStart, length), areaStart + areaLength - length / 2.0);
    };
    EXPECT_NEAR(centre(frame.x(), frame.width()),
                keptInside(centre(over.x(), over.width()), area.x(), area.width(), frame.width()), 1.0);
    EXPECT_NEAR(centre(frame.y(), frame.height()),
                keptInside(centre(over.y(), over.height()), area.y(), area.height(), frame.height()), 1.0);
}

inline void ExpectCentredOver(const QWidget* window, const QWidget* opener)
{
    ExpectCentredOver(window, opener->frameGeometry());
}
