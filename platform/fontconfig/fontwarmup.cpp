#include "platform/fontconfig/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontWarmup::FontWarmup()
{
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the configuration is read when the first font is asked for.
    }
}

FontWarmup::~FontWarmup()
{
    wait();
}

void FontWarmup::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
