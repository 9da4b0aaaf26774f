#pragma once
#include <string>

// The ports through which the recording control reaches everything outside it.

// What an encoder reports about itself, as the user interface thread sees it.
enum class TEncoderStatus { idle, playing, paused };

// The bitrates one start gives all three encoders; 0 means automatic.
struct TEncoderQuality {
    int mp3bitrate = 160;  // kbit/s, constant
    int wmabitrate = 192;  // kbit/s, desired
    int oggnominal = 0;  // bit/s; automatic lets the Vorbis quality drive the bitrate
};

// One encoder: captures from the chosen input and writes one file in a worker of its own.
class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual TEncoderStatus status() const = 0;
    virtual void setfilename(const std::string& filename) = 0;
    virtual void setquality(const TEncoderQuality& quality) = 0;
    // Starts the worker and returns; throws when the encoder is busy.
    virtual void run() = 0;
    // Returns at once; the worker completes the file afterwards.
    virtual void stop() = 0;
    // Returns when the worker has paused.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The parts of the main window that the control does not show through its state.
class IRecorderWindow {
public:
    virtual ~IRecorderWindow() = default;
    // Shows the state of the recording controls (called after every change).
    virtual void showstate() = 0;
    virtual void showmessage(const std::string& text) = 0;
    // Waits while the window keeps working.
    virtual void delay(int milliseconds) = 0;
    // Ends the program through the window's destruction.
    virtual void endapplication() = 0;
};
