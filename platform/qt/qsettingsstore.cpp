/*
 * Opens a fresh QSettings for each read, while writes go through one QSettings held from
 * beginWrite to endWrite. That held object marks a write as open: without it, write drops the
 * value and endWrite reports failure.
 */
#include "platform/qt/qsettingsstore.h"

#include <QFileInfo>

namespace {

QString key(std::string_view name)
{
    // A string_view need not end in a null character, so its size is passed along.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
}

QtSettingsStore::QtSettingsStore(const QString& organisation, const QString& application)
    : m_organisation(organisation), m_application(application)
{}

bool QtSettingsStore::exists() const
{
    // Made only to learn the file's name; constructing it does not create the file.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    return QFileInfo::exists(settings.fileName());
}

std::optional<std::string> QtSettingsStore::read(std::string_view name) const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    const QVariant value = settings.value(key(name));
    if (!value.isValid())
        return std::nullopt;
    // A hand-edited value with commas reads back as a list; it is still just text to us.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

bool QtSettingsStore::beginWrite()
{
    m_writer = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    if (!m_writer->isWritable()) {
        // With the writer gone, later write calls have no effect and endWrite returns false.
        m_writer.reset();
        return false;
    }
    return true;
}

void QtSettingsStore::write(std::string_view name, std::string_view value)
{
    if (m_writer)
        m_writer->setValue(key(name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

bool QtSettingsStore::endWrite()
{
    if (!m_writer)
        return false;
    // setValue changes memory only; sync writes the file, so the status is worth reading only
    // after it.
    m_writer->sync();
    const bool written = m_writer->status() == QSettings::NoError;
    m_writer.reset();
    return written;
}
