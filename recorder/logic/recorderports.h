#pragma once
#include <string>

// The ports through which the recording control reaches everything outside it.

// What an encoder reports about itself, as the user interface thread sees it.
enum class TEncoderStatus { idle, playing, paused };

// What one Quality button gives one output format's writer.
struct EncoderQuality {
    // As the format's writer takes it: kbit/s for MP3 (constant) and WMA (desired); for Vorbis the
    // nominal bit/s, 0 (automatic) letting the Vorbis quality drive the bitrate.
    int bitrate = 0;
    // Vorbis only: the quality used while the nominal bitrate is automatic.
    float vorbisQuality = 0;
};

// Every encoder records 48000 frames (16-bit stereo) per second of sound.
inline constexpr long long framespersecond = 48000;

// One encoder: captures from the chosen input and writes one file in a worker of its own.
class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual TEncoderStatus status() const = 0;
    virtual void setfilename(const std::string& filename) = 0;
    virtual void setquality(const EncoderQuality& quality) = 0;
    // The next recording ends by itself, its file complete, after exactly this many frames of
    // sound; 0: no end of its own.
    virtual void setframelimit(long long frames) = 0;
    // Returns once sound flows from the input into a new file. Throws std::runtime_error with the
    // reason when the encoder is busy or the input or the file cannot be opened (nothing is left
    // on disk then). Afterwards the encoder reports the frames it has written.
    virtual void run() = 0;
    // Returns at once; the worker keeps what was captured up to now, then completes the file.
    virtual void stop() = 0;
    // Returns when the worker has paused, with what was captured up to now written.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // What the player plays, told as it changes. The station names the recordings that start
    // from now on (empty: none). Each stream title starts a chapter of the running recording
    // (empty: a chapter without a name) and is the first chapter of the next.
    virtual void setStation(const std::string& station) = 0;
    virtual void setTitle(const std::string& title) = 0;
};

// The parts of the main window that the control does not show through its state.
class IRecorderWindow {
public:
    virtual ~IRecorderWindow() = default;
    // Shows the state of the recording controls (called after every change).
    virtual void showstate() = 0;
    virtual void showmessage(const std::string& text) = 0;
    // Tells whoever started the program why it could not do its work (the error output).
    virtual void reporterror(const std::string& text) = 0;
    // Waits while the window keeps working.
    virtual void delay(int milliseconds) = 0;
    // Ends the program through the window's destruction, with the given exit code.
    virtual void endapplication(int exitcode) = 0;
};
