#include "stats/cnumericlocale.h"

CNumericLocale::CNumericLocale()
{
    // A copy of what the thread uses now, with only its numbers made C.
    const locale_t current = duplocale(uselocale(locale_t(nullptr)));
    if (current == locale_t(nullptr))
        return;
    mLocale = newlocale(LC_NUMERIC_MASK, "C", current);
    if (mLocale == locale_t(nullptr)) {
        freelocale(current);
        return;
    }
    mPrevious = uselocale(mLocale);
}

CNumericLocale::~CNumericLocale()
{
    if (!isActive())
        return;
    uselocale(mPrevious);
    freelocale(mLocale);
}
