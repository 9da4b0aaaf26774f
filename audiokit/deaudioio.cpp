/*
 * Records from a wave input device through a small set of buffers that circulate between device
 * and program. Open calls OpenDevice, which queues the buffers and starts recording. A completion
 * arrives in WndProc, goes to the observers and then to OnAudioRecorded, and its buffer is queued
 * again. Headers and sample data live in blocks of FPool, and FHeaderList tells which headers
 * belong to the open device. Closing has to get the buffers back from the device before their
 * memory goes.
 */
#include "audiokit/deaudioio.h"

#include <algorithm>
#include <new>

#include "audiokit/dedrivers.h"

// The device's completions go to this small object; when the component is gone, so is it, and
// whatever the device still posts finds nobody.
class TdeAudioIO::TWindow final : public IdeWaveInWindow {
public:
    explicit TWindow(TdeAudioIO& owner) : FOwner(owner) {}
    void WaveInData(TWaveInHandle device, TWaveHdr* header) override { FOwner.WndProc(device, header); }

private:
    TdeAudioIO& FOwner;
};

TdeAudioIO::TdeAudioIO() : FWindowHandle(std::make_shared<TWindow>(*this)) {}

TdeAudioIO::~TdeAudioIO()
{
    FWindowHandle.reset();
    FHeaderList.clear();
    FPool.ReleaseAll();
}

// Has to be called from a destructor of the class that implements CloseDevice. By the time
// ~TdeAudioIO runs, that override is gone and the call would hit the pure virtual.
void TdeAudioIO::closequietly() noexcept
{
    try {
        SetActive(false);
    } catch (const std::exception&) {
        // nothing sensible is left to do with a device that cannot close while its owner goes
    }
}

void TdeAudioIO::SetActive(bool value)
{
    if (value == FActive)
        return;
    if (value)
        Open();
    else
        Close();
}

void TdeAudioIO::Open()
{
    if (FActive)
        return;
    // An opening that failed leaves its blocks in the pool; they are released here.
    FPool.ReleaseAll();
    // FActive is still false, so a BeforeOpen handler may change buffer size, device and format
    // for this very opening.
    if (BeforeOpen)
        BeforeOpen(this);
    OpenDevice();
    FActive = true;
    if (AfterOpen)
        AfterOpen(this);
}

void TdeAudioIO::Close()
{
    if (!FActive)
        return;
    if (BeforeClose)
        BeforeClose(this);
    CloseDevice();
    // The pool goes after CloseDevice, since the device may write into its blocks until it is
    // reset. If CloseDevice throws, FActive stays true and Close can be called again.
    FPool.ReleaseAll();
    FActive = false;
    if (AfterClose)
        AfterClose(this);
}

void TdeAudioIO::Loaded()
{
    if (AutoOpen)
        Open();
}

void TdeAudioIO::SetBufferCount(std::uint8_t value)
{
    // One buffer can be filled while another is being delivered, which takes at least two. The
    // count applies from the next opening.
    if (value < 2)
        throw EACMAudioIOError("Invalid input buffer size.");
    FBufferCount = value;
}

TdeAbstractAudioIn::TdeAbstractAudioIn() : FAudioSubjectImplementor(std::make_unique<TdeAudioSubject>(this, &FFormat))
{
    FAudioSubjectImplementor->OnObserverError = [this](IdeAudioSubject& sender, IdeAudioObserver* observer,
                                                       const std::exception& e,
                                                       bool& raise) { DoObserverError(sender, observer, e, raise); };
}

TdeAbstractAudioIn::~TdeAbstractAudioIn()
{
    Destroying();
}

void TdeAbstractAudioIn::DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer, const std::exception& e,
                                         bool& raiseexception)
{
    if (OnObserverError)
        OnObserverError(sender, observer, e, raiseexception);
}

TdeCustomAudioIn::TdeCustomAudioIn() = default;

TdeCustomAudioIn::~TdeCustomAudioIn()
{
    Destroying();
    closequietly();
}

void TdeCustomAudioIn::SetBufferSize(std::uint32_t value)
{
    // requeue restores a header's length from FBufferSize, while its data block keeps the size it
    // had at opening. A larger value set meanwhile would let the device write past the block.
    if (FActive)
        throw EACMAudioIOError("Cannot perform this action while active.");
    FBufferSize = value;
}

void TdeCustomAudioIn::SetDeviceNumber(int value)
{
    if (FActive)
        throw EACMAudioIOError("Cannot perform this action while active.");
    FDeviceNumber = value;
}

void TdeCustomAudioIn::OpenDevice()
{
    const std::uint32_t bits = FFormat.BitsPerSample();
    if (bits != 0) {
        const std::uint32_t frame = bits / 8 * FFormat.Channels();
        // For 16-bit stereo a frame is 4 bytes, so the default of 22050 becomes 22048.
        // SetBufferSize accepts this because FActive is set only after OpenDevice returns.
        if (AutoAdjustBufferSize && frame > 1 && FBufferSize % frame != 0)
            SetBufferSize(FBufferSize / frame * frame);
        // Rejects sizes that split a sample: with adjustment off, 22051 bytes at 16 bits leave 8
        // bits over. The 64-bit product cannot overflow, as a 32-bit one would from 512 MB up.
        if (static_cast<std::uint64_t>(FBufferSize) * 8 % bits != 0)
            throw EACMAudioInError("Invalid input buffer size.");
    }
    int device = FDeviceNumber;
    std::uint32_t flags = CALLBACK_WINDOW;
    if (device == WAVE_MAPPER && FFormat.FormatTag() != WAVE_FORMAT_PCM) {
        device = 0;
        flags |= WAVE_MAPPED;
    }
    static const std::string opening = "Error opening audio device for input.";
    CheckMMResult<EACMAudioInError>(waveindriver().open(FWaveInHandle, device, FFormat, Window(), flags), opening);
    // From here the device is open while FActive is still false, so Close would do nothing; a
    // failure must be undone on the spot.
    try {
        for (int i = 0; i < BufferCount(); ++i)
            addbuffer();
        CheckMMResult<EACMAudioInError>(waveindriver().start(FWaveInHandle), opening);
    } catch (...) {
        abandondevice();
        throw;
    }
}

void TdeCustomAudioIn::abandondevice() noexcept
{
    IdeWaveInDriver& driver = waveindriver();
    // Results are ignored so that the first error survives. The reset comes first because a header
    // still queued cannot be unprepared.
    driver.reset(FWaveInHandle);
    for (auto it = FHeaderList.rbegin(); it != FHeaderList.rend(); ++it)
        driver.unprepareheader(FWaveInHandle, **it);
    FHeaderList.clear();
    driver.close(FWaveInHandle);
    FWaveInHandle = 0;
}

void TdeCustomAudioIn::addbuffer()
{
    auto* header = new (FPool.Take(sizeof(TWaveHdr))) TWaveHdr{};  // lives in its pool block
    // Listed before it is prepared, so that abandondevice finds it if a later call fails.
    FHeaderList.push_back(header);
    header->lpData = FPool.Take(static_cast<std::int32_t>(FBufferSize));
    header->dwBufferLength = FBufferSize;
    CheckMMResult<EACMAudioInError>(waveindriver().prepareheader(FWaveInHandle, *header),
                                    "Error preparing input header.");
    CheckMMResult<EACMAudioInError>(waveindriver().addbuffer(FWaveInHandle, *header), "Error adding input buffer.");
}

void TdeCustomAudioIn::requeue(TWaveHdr* header)
{
    header->dwBufferLength = FBufferSize;
    header->dwBytesRecorded = 0;
    header->dwUser = 0;
    header->dwFlags = 0;
    header->dwLoops = 0;
    CheckMMResult<EACMAudioInError>(waveindriver().prepareheader(FWaveInHandle, *header),
                                    "Error preparing input header.");
    CheckMMResult<EACMAudioInError>(waveindriver().addbuffer(FWaveInHandle, *header), "Error adding input buffer.");
}

void TdeCustomAudioIn::releaseheader(TWaveHdr* header)
{
    const auto found = std::find(FHeaderList.begin(), FHeaderList.end(), header);
    if (found == FHeaderList.end())
        return;
    // Unprepared before its memory goes back. If that fails, the header stays listed and Close can
    // try it again.
    CheckMMResult<EACMAudioInError>(waveindriver().unprepareheader(FWaveInHandle, *header),
                                    "Error unpreparing input header.");
    FPool.Return(header->lpData);
    FPool.Return(reinterpret_cast<std::uint8_t*>(header));
    FHeaderList.erase(found);
}

void TdeCustomAudioIn::CloseDevice()
{
    static const std::string closing = "Error closing input device.";
    CheckMMResult<EACMAudioInError>(waveindriver().reset(FWaveInHandle), closing);
    while (!FHeaderList.empty())
        releaseheader(FHeaderList.back());
    CheckMMResult<EACMAudioInError>(waveindriver().close(FWaveInHandle), closing);
    FWaveInHandle = 0;
}

void TdeCustomAudioIn::WndProc(TWaveInHandle device, TWaveHdr* header)
{
    // A completion of a closed device, or of an earlier opening whose header may share an address
    // with one of ours, is no longer ours to touch.
    if (FWaveInHandle == 0 || device != FWaveInHandle ||
        std::find(FHeaderList.begin(), FHeaderList.end(), header) == FHeaderList.end())
        return;
    // A handler may close the device, or close and reopen it, during the delivery. The header's
    // block is then released, so the header must not be touched unless the same handle is still
    // open.
    const auto stillopen = [this, device] { return FWaveInHandle != 0 && FWaveInHandle == device; };
    try {
        DoAudioRecorded(header->lpData, static_cast<std::int32_t>(header->dwBytesRecorded));
    } catch (...) {
        // This buffer leaves the rotation until the device closes.
        if (stillopen())
            CheckMMResult<EACMAudioInError>(waveindriver().unprepareheader(FWaveInHandle, *header),
                                            "Error unpreparing input header.");
        throw;
    }
    if (!stillopen())
        return;
    CheckMMResult<EACMAudioInError>(waveindriver().unprepareheader(FWaveInHandle, *header),
                                    "Error unpreparing input header.");
    requeue(header);
}

void TdeCustomAudioIn::DoAudioRecorded(const void* audiodata, std::int32_t audiodatasize)
{
    // The pointer leads into a buffer that is queued again after the delivery, so
    // LastAudioRecorded can be relied on just until the handlers return.
    FLastAudioRecorded = audiodata;
    FLastAudioSize = audiodatasize;
    FAudioSubjectImplementor->NotifyObservers(*FAudioSubjectImplementor, audiodata, audiodatasize);
    if (OnAudioRecorded)
        OnAudioRecorded(this, audiodata, audiodatasize);
}
