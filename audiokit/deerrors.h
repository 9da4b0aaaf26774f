#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// The kit's exception classes; each carries only its message.
class EACMError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EACMCodecError : public EACMError {
public:
    using EACMError::EACMError;
};
class EACMConversionError : public EACMError {
public:
    using EACMError::EACMError;
};
class EACMAudioIOError : public EACMError {
public:
    using EACMError::EACMError;
};
class EACMAudioInError : public EACMAudioIOError {
public:
    using EACMAudioIOError::EACMAudioIOError;
};
class EACMAudioOutError : public EACMAudioIOError {
public:
    using EACMAudioIOError::EACMAudioIOError;
};
class EACMControlError : public EACMError {
public:
    using EACMError::EACMError;
};
class EOscilloscopeError : public EACMControlError {
public:
    using EACMControlError::EACMControlError;
};

// Result codes of the wave input and conversion layers; MMSYSERR_NOERROR (0) is success, and
// mmresultmessage gives a code its error text.
using TMMResult = std::uint32_t;
inline constexpr TMMResult MMSYSERR_NOERROR = 0;
inline constexpr TMMResult MMSYSERR_ERROR = 1;
inline constexpr TMMResult MMSYSERR_BADDEVICEID = 2;
inline constexpr TMMResult MMSYSERR_NOTENABLED = 3;
inline constexpr TMMResult MMSYSERR_ALLOCATED = 4;
inline constexpr TMMResult MMSYSERR_INVALHANDLE = 5;
inline constexpr TMMResult MMSYSERR_NODRIVER = 6;
inline constexpr TMMResult MMSYSERR_NOMEM = 7;
inline constexpr TMMResult MMSYSERR_NOTSUPPORTED = 8;
inline constexpr TMMResult MMSYSERR_INVALFLAG = 10;
inline constexpr TMMResult MMSYSERR_INVALPARAM = 11;
inline constexpr TMMResult MMSYSERR_HANDLEBUSY = 12;
inline constexpr TMMResult WAVERR_BADFORMAT = 32;
inline constexpr TMMResult WAVERR_STILLPLAYING = 33;
inline constexpr TMMResult WAVERR_UNPREPARED = 34;
inline constexpr TMMResult WAVERR_SYNC = 35;
inline constexpr TMMResult ACMERR_NOTPOSSIBLE = 512;
inline constexpr TMMResult ACMERR_BUSY = 513;
inline constexpr TMMResult ACMERR_UNPREPARED = 514;
inline constexpr TMMResult ACMERR_CANCELED = 515;

// The advice shown instead of the caller's context when there is no such recording device.
extern const std::string recordingchanneladvice;

// The message CheckMMResult raises for a non-zero code (the prefix as the caller gives it).
std::string mmresultmessage(TMMResult code, const std::string& prefix);

// Raises an exception of class E with the table's message for a non-zero code; 0 returns.
template <class E>
void CheckMMResult(TMMResult code, const std::string& prefix)
{
    if (code != MMSYSERR_NOERROR)
        throw E(mmresultmessage(code, prefix));
}
