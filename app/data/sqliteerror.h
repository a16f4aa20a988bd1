#pragma once

#include <QString>
#include <stdexcept>

// A failure of the engine on a file being copied, checked or imported, with the engine's
// result code so callers can tell a busy logbook from a damaged one.
class SqliteError : public std::runtime_error
{
public:
    SqliteError(int code, const QString &text)
        : std::runtime_error(text.toStdString())
        , mCode(code)
        , mText(text)
    {}

    int code() const { return mCode; }
    const QString &text() const { return mText; }
    // Another process holds a lock the operation needs.
    bool isBusy() const;

private:
    int mCode;
    QString mText;
};
