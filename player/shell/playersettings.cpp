#include "player/shell/playersettings.h"

#include "common/decimal.h"

#include <string_view>

namespace {
const char* flag(bool value)
{
    return value ? "1" : "0";
}

int bandwidthitem(std::string_view text)
{
    switch (text.front()) {
    case '1': return 1;
    case '2': return 2;
    default: return 0;
    }
}
}

void readregistry(const ISettingsStore& store, TPlayerSettings& settings,
                  const std::function<bool(const std::string&)>& folderExists)
{
    if (!store.exists())
        return;
    // A missing value reads as empty, and an empty value changes nothing.
    const auto value = [&store](std::string_view name) { return store.read(name).value_or(""); };
    const auto readflag = [&](std::string_view name, bool& target) {
        if (const auto text = value(name); !text.empty())
            target = text == "1";
    };
    const auto readindex = [&](std::string_view name, int& target) {
        if (const auto text = value(name); !text.empty())
            target = parseWholeNumber<int>(text).value_or(-1);
    };

    for (const EngineRow& engine : engineTable()) {
        if (engine.silenceSetting.empty())
            continue;
        if (const auto text = value(engine.silenceSetting); text == "1")
            settings.silencedNotices.emplace(engine.name);
        else if (!text.empty())
            settings.silencedNotices.erase(std::string(engine.name));
    }
    readflag("LinkToRecorder", settings.linktorecorder);
    readflag("ShowRadio", settings.showRadio);
    readflag("FavoritesOnly", settings.favoritesOnly);
    if (const auto text = value("Bandwidth"); !text.empty())
        settings.bandwidth = bandwidthitem(text);
    if (const auto text = value("SaveDir"); !text.empty() && folderExists(text))
        settings.savedir = text;
    readindex("LBIndex", settings.lbindex);
    readindex("LBTopIndex", settings.lbtopindex);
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
        if (!number)
            return;
        *target = number;
    }
}

void writeregistry(ISettingsStore& store, const TPlayerSettings& settings)
{
    if (!store.beginWrite())
        return;
    store.write("Maximized", flag(settings.maximized));
    if (!settings.maximized) {
        for (auto [name, source] : {std::pair{"Left", &settings.left}, std::pair{"Top", &settings.top},
                                    std::pair{"Width", &settings.width}, std::pair{"Height", &settings.height}})
            if (*source)
                store.write(name, std::to_string(**source));
    }
    for (const EngineRow& engine : engineTable())
        if (!engine.silenceSetting.empty())
            store.write(engine.silenceSetting, flag(settings.silencedNotices.contains(engine.name)));
    store.write("FavoritesOnly", flag(settings.favoritesOnly));
    store.write("Bandwidth", std::to_string(settings.bandwidth));
    store.write("ShowRadio", flag(settings.showRadio));
    store.write("LinkToRecorder", flag(settings.linktorecorder));
    store.write("LBIndex", std::to_string(settings.lbindex));
    store.write("LBTopIndex", std::to_string(settings.lbtopindex));
    store.write("SaveDir", settings.savedir);
    store.endWrite();
}
