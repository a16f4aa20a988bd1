#pragma once

#include <QString>

class NumberText;

// The control as its text entry reaches it: the number it holds, the Value put that writes the
// number in the output format, and the calculator. The entry edits the text box itself and knows
// nothing else of the control.
class NumberBox
{
public:
    static constexpr int NoOperator = -1;

    // The user's number text conventions, as the control last read them.
    virtual const NumberText &numberText() const = 0;
    // The text the control last put in its box, as against what was typed.
    virtual const QString &programText() const = 0;
    virtual double Value() const = 0;
    virtual void setValue(double value) = 0;
    // Opens the calculator without drawing the drop button pressed, with the operator of that
    // index (0 to 3) pending, or NoOperator, and returns once it has closed.
    virtual void dropCalculator(int pendingOperator) = 0;

protected:
    ~NumberBox() = default;
};
