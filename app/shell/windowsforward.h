#pragma once

// Brings the program's shown windows in front of the desktop's, the logbook first, then the
// form or box open on top of it, which gets the focus: what the user meant by starting the
// program again.
class WindowsForward
{
public:
    static void bring();
};
