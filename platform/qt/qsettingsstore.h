#pragma once
#include "common/settingsstore.h"

#include <QSettings>
#include <QString>

#include <memory>

// String settings in an INI file under the XDG config folder, one organisation/application pair
// standing for one registry key.
class TQSettingsStore final : public ISettingsStore {
public:
    TQSettingsStore(const QString& organisation, const QString& application);

    bool exists() const override;
    std::optional<std::string> read(std::string_view name) const override;
    bool beginWrite() override;
    void write(std::string_view name, std::string_view value) override;
    bool endWrite() override;

private:
    QString Forganisation;
    QString Fapplication;
    std::unique_ptr<QSettings> Fwriter;
};
