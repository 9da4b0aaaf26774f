/*
 * Opens record streams and lists the server's sources. A listing uses a loop of its own that ends
 * with the call; two queries fill one SourceListing through their userdata pointer, and the
 * default source is then moved to the front.
 */
#include "platform/pulse/pulsecapture.h"

#include "platform/pulse/pulseloop.h"
#include "platform/pulse/pulsestream.h"

#include <pulse/introspect.h>

#include <algorithm>
#include <stdexcept>

namespace {

struct SourceListing {
    std::vector<TCaptureSource> sources;
    std::string defaultName;
};

// Runs once per source and a last time with eol set and no source, which the guard skips. Null
// names become empty, since a std::string cannot be built from null.
void onSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    if (eol || !info)
        return;
    static_cast<SourceListing*>(userdata)->sources.push_back(
        {info->name ? info->name : "", info->description ? info->description : ""});
}

void onServer(pa_context*, const pa_server_info* info, void* userdata)
{
    if (info && info->default_source_name)
        static_cast<SourceListing*>(userdata)->defaultName = info->default_source_name;
}

}  // namespace

std::unique_ptr<ICaptureStream> PulseCapture::openStream(const std::string& source)
{
    return std::make_unique<PulseStream>(source);
}

std::vector<TCaptureSource> PulseCapture::listSources()
{
    try {
        PulseLoop loop("Tarnby's Audio Recorder devices");
        SourceListing listing;
        loop.waitFor(pa_context_get_server_info(loop.context(), onServer, &listing));
        loop.waitFor(pa_context_get_source_info_list(loop.context(), onSource, &listing));
        // The default source plays the part of the primary capture device.
        const auto isDefault = [&](const TCaptureSource& s) { return s.name == listing.defaultName; };
        // Stable, so the sources behind the default keep the order the server gave them.
        std::stable_partition(listing.sources.begin(), listing.sources.end(), isDefault);
        return listing.sources;
    } catch (const std::runtime_error&) {
        // A runtime_error on the way gives an empty list, which the caller cannot tell from a
        // server without sources.
        return {};
    }
}
