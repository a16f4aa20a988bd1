// The calculator engine on random key sequences. The first byte picks the locale and the output
// format; each next byte is one key release (kind, index, and now and then a button other than
// the left one).
// Invariant: after every key the display is a number text of the locale, a lone "-", or one of
// the engine's messages (division by zero, overflow).
#include "dropdown/calcengine.h"
#include "fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr CalcEngine::Key keys[] = {
    CalcEngine::Key::Number,   CalcEngine::Key::Decimal, CalcEngine::Key::Sign,
    CalcEngine::Key::Operator, CalcEngine::Key::Sqrt,    CalcEngine::Key::Percent,
    CalcEngine::Key::Fraction, CalcEngine::Key::Back,    CalcEngine::Key::CancelEntry,
    CalcEngine::Key::Cancel,   CalcEngine::Key::Memory,
};
constexpr int keyCount = int(sizeof keys / sizeof keys[0]);

// The array keys' element counts: ten digits, five operators, four memory keys.
int indexFor(CalcEngine::Key key, int raw)
{
    switch (key) {
    case CalcEngine::Key::Number:
        return raw % 10;
    case CalcEngine::Key::Operator:
        return raw % CalcEngine::OperatorCount;
    case CalcEngine::Key::Memory:
        return raw % 4;
    default:
        return raw;
    }
}

// A lone "-" announces a negative number after an operator; an operator after a message
// appends the separator to the message too.
bool isNumberOrMessage(const CalcEngine &engine, const QString &display)
{
    if (engine.numberText().readsAsNumber(display) || display == QStringLiteral("-"))
        return true;
    for (const QString &message : {engine.divZeroMsg(), engine.numberText().overflowMessage()}) {
        if (display == message || display == message + engine.decimalSeparator())
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QLocale::setDefault(data[0] & 1 ? QLocale(QLocale::French, QLocale::France)
                                    : QLocale(QLocale::English, QLocale::UnitedStates));
    const int format = (data[0] >> 1) % 10; // 9: a format outside the list
    CalcEngine engine;
    engine.setOutputFormatSource([format] { return format; });
    QString display = engine.numberText().clearedDisplay();
    engine.load(display);
    for (size_t i = 1; i < size; ++i) {
        const int raw = data[i];
        const CalcEngine::Key key = keys[raw % keyCount];
        const int button = raw >= 250 ? 2 : CalcEngine::LeftButton;
        if (engine.keyUp(key, indexFor(key, raw / keyCount), button, display))
            engine.load(display); // "=" closed the calculator: the next key opens it again
        if (!isNumberOrMessage(engine, display))
            std::fprintf(stderr, "key %d index %d button %d: display \"%s\"\n", raw % keyCount,
                         indexFor(key, raw / keyCount), button, qPrintable(display));
        CHECK(isNumberOrMessage(engine, display));
    }
    return 0;
}
