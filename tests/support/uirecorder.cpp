/*
 * Installs hooks on MessageBox and SoundCue for the recorder's lifetime and removes them on
 * destruction. Each box is kept whole in mBoxes and also as a "box:" line in mEvents, beside
 * "sound:" lines, so both share one order.
 */
#include "uirecorder.h"

#include "shell/soundcue.h"

UiRecorder::UiRecorder()
{
    MessageBox::setHook([this](const MessageRequest &request) {
        mBoxes << request;
        mEvents << QStringLiteral("box:") + request.prompt;
        // An Ok-only box needs no queued answer and leaves the queue untouched.
        if (request.buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        if (mAnswers.isEmpty()) {
            mEvents << QStringLiteral("unexpected question");
            return MsgAnswer::No;
        }
        return mAnswers.dequeue();
    });
    SoundCue::setHook(
        [this](const QString &fileName) { mEvents << QStringLiteral("sound:") + fileName; });
}

UiRecorder::~UiRecorder()
{
    MessageBox::setHook({});
    SoundCue::setHook({});
}

QStringList UiRecorder::sounds() const
{
    QStringList result;
    for (const QString &event : mEvents) {
        if (event.startsWith(QStringLiteral("sound:")))
            result << event.mid(6);
    }
    return result;
}

QStringList UiRecorder::prompts() const
{
    QStringList result;
    for (const MessageRequest &box : mBoxes)
        result << box.prompt;
    return result;
}

void UiRecorder::clear()
{
    mEvents.clear();
    mBoxes.clear();
    mAnswers.clear();
}
