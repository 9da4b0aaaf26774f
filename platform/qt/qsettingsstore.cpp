#include "platform/qt/qsettingsstore.h"

#include <QFileInfo>

namespace {

QString key(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
}

TQSettingsStore::TQSettingsStore(const QString& organisation, const QString& application)
    : Forganisation(organisation), Fapplication(application)
{}

bool TQSettingsStore::exists() const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, Forganisation, Fapplication);
    return QFileInfo::exists(settings.fileName());
}

std::optional<std::string> TQSettingsStore::read(std::string_view name) const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, Forganisation, Fapplication);
    const QVariant value = settings.value(key(name));
    if (!value.isValid())
        return std::nullopt;
    // A hand-edited value with commas reads back as a list; it is still just text to us.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

bool TQSettingsStore::beginWrite()
{
    Fwriter = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Forganisation, Fapplication);
    if (!Fwriter->isWritable()) {
        Fwriter.reset();
        return false;
    }
    return true;
}

void TQSettingsStore::write(std::string_view name, std::string_view value)
{
    if (Fwriter)
        Fwriter->setValue(key(name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

bool TQSettingsStore::endWrite()
{
    if (!Fwriter)
        return false;
    Fwriter->sync();
    const bool written = Fwriter->status() == QSettings::NoError;
    Fwriter.reset();
    return written;
}
