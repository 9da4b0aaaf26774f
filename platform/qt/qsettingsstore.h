#pragma once
#include "common/settingsstore.h"

#include <QSettings>
#include <QString>

#include <memory>

// String settings in an INI file under the XDG config folder; the organisation/application pair
// names the file.
class QtSettingsStore final : public ISettingsStore {
public:
    QtSettingsStore(const QString& organisation, const QString& application);

    bool exists() const override;
    std::optional<std::string> read(std::string_view name) const override;
    bool beginWrite() override;
    void write(std::string_view name, std::string_view value) override;
    bool endWrite() override;

private:
    QString m_organisation;
    QString m_application;
    std::unique_ptr<QSettings> m_writer;
};
