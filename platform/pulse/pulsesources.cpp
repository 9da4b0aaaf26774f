/*
 * Asks the server for its default source's name and then for its list of sources, and moves the
 * default to the front. Both callbacks fill one local listing through the userdata pointer, so
 * each request is waited for before the listing is used or goes away.
 */
#include "platform/pulse/pulsesources.h"

#include "platform/pulse/pulseloop.h"

#include <pulse/introspect.h>

#include <algorithm>
#include <stdexcept>

namespace {

struct TListing {
    std::vector<TPulseSource> sources;
    std::string defaultname;
};

void onsource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    // The closing call of a list has eol set and carries no source.
    if (eol || !info)
        return;
    static_cast<TListing*>(userdata)->sources.push_back(
        {info->name ? info->name : "", info->description ? info->description : ""});
}

void onserver(pa_context*, const pa_server_info* info, void* userdata)
{
    if (info && info->default_source_name)
        static_cast<TListing*>(userdata)->defaultname = info->default_source_name;
}

}  // namespace

std::vector<TPulseSource> listpulsesources()
{
    try {
        TPulseLoop loop("Tarnby's Audio Recorder devices");
        TListing listing;
        loop.waitfor(pa_context_get_server_info(loop.context(), onserver, &listing));
        loop.waitfor(pa_context_get_source_info_list(loop.context(), onsource, &listing));
        const auto isdefault = [&](const TPulseSource& s) { return s.name == listing.defaultname; };
        // Stable, so the others keep the server's order: b, a, c with default a becomes a, b, c.
        std::stable_partition(listing.sources.begin(), listing.sources.end(), isdefault);
        return listing.sources;
    } catch (const std::runtime_error&) {
        return {};
    }
}
