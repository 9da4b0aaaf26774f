/*
 * Moves the player's settings between the store's text values and PlayerSettings. Reading changes
 * the caller's struct in place, so defaults must be in it beforehand and survive wherever the
 * store has nothing. Both directions walk the same engine table for silenced notices, and both
 * leave out the placement of a maximized window.
 */
#include "player/shell/playersettings.h"

#include "common/decimal.h"

#include <string_view>

namespace {
const char* flag(bool value)
{
    return value ? "1" : "0";
}

int bandwidthItem(std::string_view text)
{
    // The text must not be empty, as front() needs a character; the caller checks. Only the first
    // character counts, so 12 reads as 1.
    switch (text.front()) {
    case '1': return 1;
    case '2': return 2;
    default: return 0;
    }
}
}

void readPlayerSettings(const ISettingsStore& store, PlayerSettings& settings,
                        const std::function<bool(const std::string&)>& folderExists)
{
    if (!store.exists())
        return;
    // A missing value reads as empty, and an empty value changes nothing.
    const auto value = [&store](std::string_view name) { return store.read(name).value_or(""); };
    // Any text other than exactly 1 turns the flag off; only an empty one leaves it alone.
    const auto readFlag = [&](std::string_view name, bool& target) {
        if (const auto text = value(name); !text.empty())
            target = text == "1";
    };
    // Text that is not a whole number gives -1 rather than keeping the old index.
    const auto readIndex = [&](std::string_view name, int& target) {
        if (const auto text = value(name); !text.empty())
            target = parseWholeNumber<int>(text).value_or(-1);
    };

    for (const EngineRow& engine : engineTable()) {
        if (engine.silenceSetting.empty())
            continue;
        // A stored 1 adds the engine's name, other text removes it, and an empty value keeps
        // whatever the caller had set.
        if (const auto text = value(engine.silenceSetting); text == "1")
            settings.silencedNotices.emplace(engine.name);
        else if (!text.empty())
            settings.silencedNotices.erase(std::string(engine.name));
    }
    readFlag("LinkToRecorder", settings.linkToRecorder);
    readFlag("NotifyTitles", settings.notifyTitles);
    readFlag("ShowRadio", settings.showRadio);
    readFlag("FavoritesOnly", settings.favoritesOnly);
    if (const auto text = value("Bandwidth"); !text.empty())
        settings.bandwidth = bandwidthItem(text);
    // A folder that no longer exists is ignored, so the caller's folder stays in use.
    if (const auto text = value("SaveDir"); !text.empty() && folderExists(text))
        settings.saveFolder = text;
    readIndex("LBIndex", settings.selectedRow);
    readIndex("LBTopIndex", settings.topRow);
    // This can only switch maximized on: a stored 0 leaves a true value from the caller standing.
    if (const auto text = value("Maximized"); !text.empty() && text.front() == '1')
        settings.maximized = true;
    if (settings.maximized)
        return;
    // Placement values apply one by one; the first that is not a whole number ends the reading.
    for (auto [name, target] : {std::pair{"Left", &settings.left}, std::pair{"Top", &settings.top},
                                std::pair{"Width", &settings.width}, std::pair{"Height", &settings.height}}) {
        const auto text = value(name);
        if (text.empty())
            continue;
        const auto number = parseWholeNumber<int>(text);
        // Values already read are kept. With Left 10 and Top abc, left becomes 10 while top, width
        // and height stay as they were; an empty Top would merely be skipped.
        if (!number)
            return;
        *target = number;
    }
}

void writePlayerSettings(ISettingsStore& store, const PlayerSettings& settings)
{
    // When writing cannot begin, no value is written and endWrite is not called.
    if (!store.beginWrite())
        return;
    store.write("Maximized", flag(settings.maximized));
    if (!settings.maximized) {
        // A side that holds no number is left out instead of being written as zero.
        for (auto [name, source] : {std::pair{"Left", &settings.left}, std::pair{"Top", &settings.top},
                                    std::pair{"Width", &settings.width}, std::pair{"Height", &settings.height}})
            if (*source)
                store.write(name, std::to_string(**source));
    }
    // Engines without a setting name have nowhere to be stored, so their silenced state is not
    // written.
    for (const EngineRow& engine : engineTable())
        if (!engine.silenceSetting.empty())
            store.write(engine.silenceSetting, flag(settings.silencedNotices.contains(engine.name)));
    store.write("FavoritesOnly", flag(settings.favoritesOnly));
    store.write("Bandwidth", std::to_string(settings.bandwidth));
    store.write("ShowRadio", flag(settings.showRadio));
    store.write("LinkToRecorder", flag(settings.linkToRecorder));
    store.write("NotifyTitles", flag(settings.notifyTitles));
    store.write("LBIndex", std::to_string(settings.selectedRow));
    store.write("LBTopIndex", std::to_string(settings.topRow));
    store.write("SaveDir", settings.saveFolder);
    store.endWrite();
}
