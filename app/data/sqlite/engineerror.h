#pragma once

#include <QString>
#include <stdexcept>

// An error of the database engine, carrying the engine's own text and result code. The
// logbook shows that text and ends (see TarvelinApplication), except where a window that
// writes catches a busy or replaced logbook and lets the user go on, and where a backup, a
// copy or an import turns it into a message of its own (LogbookFileError).
class EngineError : public std::runtime_error
{
public:
    explicit EngineError(const QString &text, int code = 0)
        : std::runtime_error(text.toStdString())
        , mText(text)
        , mCode(code)
    {}

    EngineError(int code, const QString &text)
        : EngineError(text, code)
    {}

    const QString &text() const { return mText; }
    // The engine's extended result code; 0 for a failure found by the program itself.
    int code() const { return mCode; }
    // Another program holds a lock the write needs; trying again later can succeed.
    bool isBusy() const;
    // The logbook file was deleted or replaced by another since it was opened.
    bool isFileReplaced() const;

private:
    QString mText;
    int mCode;
};
