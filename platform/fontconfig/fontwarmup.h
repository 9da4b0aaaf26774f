#pragma once
#include <thread>

// Reads the system's font configuration (fontconfig's configuration files and font caches, about
// ten milliseconds) on a thread of its own while the program connects to the display, so that the
// first window with text does not wait for it. fontconfig is thread-safe: whoever asks for a font
// later finds the configuration in place. Make one before the application object and wait for it
// before the first window is made.
class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    // Returns once the configuration is read.
    void wait();

private:
    std::thread m_reader;
};
