/*
 * Gives each seam an empty hook, a null date and time, or an empty folder. The message box, sound
 * cue, program end and program folder shown here take an empty value to mean their real behaviour.
 */
#include "shell/seams.h"

#include "shell/beep.h"
#include "shell/clock.h"
#include "shell/desktopopener.h"
#include "shell/filechooser.h"
#include "shell/messagebox.h"
#include "shell/programend.h"
#include "shell/programfolder.h"
#include "shell/soundcue.h"

void Seams::reset()
{
    MessageBox::setHook({});
    SoundCue::setHook({});
    Clock::setToday(QDate());
    Clock::setNow(QDateTime());
    ProgramEnd::setHook({});
    FileChooser::setHook({});
    DesktopOpener::setHook({});
    Beep::setHook({});
    ProgramFolder::setPath(QString());
}
