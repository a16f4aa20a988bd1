/*
 * Works out where the calculator drops below a text box so it stays on screen, doing the sums in
 * twips and giving pixels back, and which screen rectangle to use, with a rectangle tests can set
 * in place of the real screen.
 */
#include "control/calcplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Stays an empty rectangle until setScreenForTesting sets one; while empty, screenOf asks the real
// screen.
QRect &injectedScreen()
{
    static QRect screen;
    return screen;
}

int toTwips(int pixels)
{
    return pixels * CalcPlacement::twipsPerPixel;
}

// Rounds to the nearest pixel, so twips that are not a whole number of pixels still map back.
int toPixels(int twips)
{
    return qRound(double(twips) / CalcPlacement::twipsPerPixel);
}
} // namespace

QPoint CalcPlacement::place(const QRect &textBox, const QRect &screen)
{
    // Coordinates stay 32-bit: on screens wider than 2184 pixels a 16-bit twip value would
    // overflow and throw the calculator to the screen's edge.
    const int left = toTwips(textBox.left());
    const int top = toTwips(textBox.top());
    const int bottom = toTwips(textBox.top() + textBox.height());
    const int screenLeft = toTwips(screen.left());
    const int screenRight = toTwips(screen.left() + screen.width());
    const int screenBottom = toTwips(screen.top() + screen.height());

    // Opens below the box, or above it with its bottom on the box's top when it would pass the
    // screen's bottom.
    int y = bottom;
    if (bottom + neededHeightTwips > screenBottom)
        y = top - neededHeightTwips;

    // A box running off the right places the calculator flush with the screen's right edge,
    // overriding the left clamp.
    int x = qMax(left, screenLeft);
    if (left + neededWidthTwips > screenRight)
        x = screenRight - neededWidthTwips;
    return {toPixels(x), toPixels(y)};
}

QRect CalcPlacement::screenOf(const QWidget *widget)
{
    if (!injectedScreen().isEmpty())
        return injectedScreen();
    // A null widget falls back to the primary screen; no screen at all gives an empty rectangle.
    const QScreen *screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

void CalcPlacement::setScreenForTesting(const QRect &screen)
{
    injectedScreen() = screen;
}
