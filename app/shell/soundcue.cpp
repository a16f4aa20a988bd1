/*
 * play gives the file name to a test hook when one is installed. Otherwise it finds the file in
 * the program folder, ignoring case, and beeps when the file is missing. When the file exists, it
 * plays a QSoundEffect cached for that path.
 */
#include "shell/soundcue.h"

#include "shell/programfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace {
SoundCue::Hook &installedHook()
{
    static SoundCue::Hook hook;
    return hook;
}

// One effect per file, kept for the life of the program so playback outlives the caller.
QSoundEffect *effectFor(const QString &path)
{
    static QHash<QString, QSoundEffect *> effects;
    QSoundEffect *&effect = effects[path];
    if (!effect) {
        // The effect is parented to qApp, so the application object must exist, and every effect
        // lasts until qApp goes.
        effect = new QSoundEffect(qApp);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    return effect;
}
} // namespace

void SoundCue::play(const QString &fileName)
{
    if (installedHook()) {
        installedHook()(fileName);
        return;
    }
    const QString path = ProgramFolder::filePath(fileName);
    if (!QFileInfo::exists(path)) {
        QApplication::beep();
        return;
    }
    QSoundEffect *effect = effectFor(path);
    // Stopping first restarts a cue that is already playing from its beginning.
    effect->stop();
    effect->play();
}

void SoundCue::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}
