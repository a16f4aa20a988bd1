#pragma once

#include <locale.h>

// While it lives, the C library on the calling thread writes and reads numbers the C way
// ("0.125"), whatever the user's locale; every other category of the thread's locale, the
// process locale and the other threads stay as they were. Writers that format numbers with
// printf put them into files that must read the same everywhere.
class CNumericLocale
{
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

    // False when the C library could not make the locale: numbers then follow the user's.
    bool isActive() const { return mLocale != locale_t(nullptr); }

private:
    locale_t mLocale = locale_t(nullptr);
    locale_t mPrevious = locale_t(nullptr);
};
