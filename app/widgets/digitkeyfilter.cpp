/*
 * Zeroes the key code in place unless it is Backspace or an ASCII digit, which drops the key.
 */
#include "widgets/digitkeyfilter.h"

void DigitKeyFilter(const QString &text, char16_t &keyAscii)
{
    Q_UNUSED(text);
    constexpr char16_t backspace = 8;
    // Only the ten ASCII digits pass, so other scripts' digits, such as Arabic-Indic ones, are
    // dropped.
    if (keyAscii != backspace && (keyAscii < u'0' || keyAscii > u'9'))
        keyAscii = 0;
}
