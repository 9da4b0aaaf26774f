#include "platform/qt/systemclock.h"

#include "platform/qt/systemroutines.h"

double TSystemClock::now() const
{
    return localnow();
}
