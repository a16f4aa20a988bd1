#pragma once

#include <QString>
#include <stdexcept>

// Why an Access logbook could not be read or converted, in French, for the user.
class AccessError : public std::runtime_error
{
public:
    explicit AccessError(const QString &text)
        : std::runtime_error(text.toStdString())
        , mText(text)
    {}

    const QString &text() const { return mText; }

private:
    QString mText;
};
