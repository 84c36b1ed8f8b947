#include "platform/windows/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;

// A widget not yet shown may have no screen of its own; the primary screen stands in.
double dpiX(const QWidget* widget)
{
    return widget ? widget->logicalDpiX() : QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

double dpiY(const QWidget* widget)
{
    return widget ? widget->logicalDpiY() : QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}
} // namespace

namespace Twips {
int toPixelsX(int twips, const QWidget* widget)
{
    return int(std::lround(twips * dpiX(widget) / kTwipsPerInch));
}

int toPixelsY(int twips, const QWidget* widget)
{
    return int(std::lround(twips * dpiY(widget) / kTwipsPerInch));
}

int fromPixelsX(int pixels, const QWidget* widget)
{
    return int(std::lround(pixels * kTwipsPerInch / dpiX(widget)));
}

int fromPixelsY(int pixels, const QWidget* widget)
{
    return int(std::lround(pixels * kTwipsPerInch / dpiY(widget)));
}
} // namespace Twips
