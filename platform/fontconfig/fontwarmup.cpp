#include "platform/fontconfig/fontwarmup.h"

#include <fontconfig/fontconfig.h>

TFontWarmup::TFontWarmup() : Freader([] { FcInit(); }) {}

TFontWarmup::~TFontWarmup()
{
    wait();
}

void TFontWarmup::wait()
{
    if (Freader.joinable())
        Freader.join();
}
