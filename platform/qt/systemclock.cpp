/*
 * Passes on localNow, so each call reads the time afresh.
 */
#include "platform/qt/systemclock.h"

#include "platform/qt/systemroutines.h"

double SystemClock::now() const
{
    return localNow();
}
