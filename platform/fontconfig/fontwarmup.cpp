#include "platform/fontconfig/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

TFontWarmup::TFontWarmup()
{
    try {
        Freader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the configuration is read when the first font is asked for.
    }
}

TFontWarmup::~TFontWarmup()
{
    wait();
}

void TFontWarmup::wait()
{
    if (Freader.joinable())
        Freader.join();
}
