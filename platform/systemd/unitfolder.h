#pragma once
#include "player/app/scheduleports.h"

#include <QString>

// A folder of unit files on disk; files are written whole through a temporary file. Names with a
// path separator, or "." and "..", are refused.
class UnitFolder final : public IUnitFolder {
public:
    explicit UnitFolder(QString path);

    // The user's own unit folder: $XDG_CONFIG_HOME/systemd/user (~/.config/systemd/user).
    static QString userUnitFolder();

    std::vector<std::string> list() const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, const std::string& text) override;
    bool remove(const std::string& name) override;

private:
    std::optional<QString> pathOf(const std::string& name) const;

    QString m_path;
};
