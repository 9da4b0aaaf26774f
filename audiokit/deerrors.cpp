/*
 * Turns result codes into the texts that the kit's exceptions carry. CheckMMResult calls
 * mmresultmessage for a non-zero code, which looks it up in a fixed table and puts the caller's
 * context in front.
 */
#include "audiokit/deerrors.h"

#include <map>

const std::string recordingchanneladvice =
    "\rMake sure that a recording channel (eg, \"What U hear\" or \"Wave\") is enabled through your "
    "Control Panel, then restart the program, otherwise recording will be not be possible.\r";

namespace {
const std::map<TMMResult, std::string>& messagetable()
{
    // Built on the first call and kept for the rest of the program, so later lookups share one
    // table.
    static const std::map<TMMResult, std::string> table{
        {MMSYSERR_BADDEVICEID, "Bad device ID."},
        {MMSYSERR_NOTENABLED, "Driver not enabled."},
        {MMSYSERR_ALLOCATED, "Device already allocated."},
        {MMSYSERR_INVALHANDLE, "The specified handle is invalid."},
        {MMSYSERR_NODRIVER, "A suitable driver is not available to provide valid format selections."},
        {MMSYSERR_NOMEM, "The system is unable to allocate resources."},
        {MMSYSERR_NOTSUPPORTED, "Function not supported."},
        {MMSYSERR_INVALFLAG, "At least one flag is invalid."},
        {MMSYSERR_INVALPARAM, "At least one parameter is invalid."},
        {MMSYSERR_HANDLEBUSY, "Device handle in use."},
        {WAVERR_BADFORMAT, "The selected audio format is not supported on this machine."},
        {WAVERR_STILLPLAYING, "Audio device is still playing."},
        {WAVERR_UNPREPARED, "Cannot perform this action on a header that has not been prepared."},
        {WAVERR_SYNC, "Device is synchronous."},
        {ACMERR_NOTPOSSIBLE, "The requested operation cannot be performed."},
        {ACMERR_BUSY, "The conversion stream is already in use."},
        {ACMERR_UNPREPARED, "Cannot perform this action on a header that has not been prepared."},
    };
    return table;
}
}  // namespace

std::string mmresultmessage(TMMResult code, const std::string& prefix)
{
    // With prefix "Error opening driver." and code 7 the result is that text, a line break, then
    // "The system is unable to allocate resources." An empty prefix adds no blank line.
    const std::string lead = prefix.empty() ? std::string() : prefix + "\r\n";
    // The advice takes the place of the prefix here, so the caller's context does not appear.
    if (code == MMSYSERR_BADDEVICEID)
        return recordingchanneladvice + messagetable().at(code);
    const auto found = messagetable().find(code);
    if (found != messagetable().end())
        return lead + found->second;
    // Codes without a row end here, among them MMSYSERR_ERROR, shown as "code #1", and
    // ACMERR_CANCELED.
    return lead + "An unexpected error has occurred (code #" + std::to_string(code) + ").";
}
