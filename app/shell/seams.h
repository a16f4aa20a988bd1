#pragma once

// The program's seams to the outside (message boxes, sound cues and beeps, the clock, the end of
// the program, chosen files, the desktop opener, the program folder) put back as the program
// runs them: the one reset that tests use after each case, so no replaced seam leaks into the
// next.
namespace Seams {
void reset();
} // namespace Seams
