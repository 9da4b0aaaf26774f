#include "platform/modules/moduleloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

TModuleLoader::TModuleLoader(QStringList folders) : Ffolders(std::move(folders)) {}

QObject* TModuleLoader::instance(const QString& name) const
{
    const QString file = name + QStringLiteral(".so");
    for (const QString& folder : Ffolders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // Only the first copy found is tried: a broken module is not replaced by an older one.
        QPluginLoader loader(path);
        QObject* module = loader.instance();
        if (!module)
            qWarning("The module %s cannot be loaded: %s", qPrintable(path), qPrintable(loader.errorString()));
        return module;
    }
    qWarning("The module %s is not installed (looked in %s)", qPrintable(file), qPrintable(Ffolders.join(u", ")));
    return nullptr;
}

QStringList modulefolders(const QString& relativetoprogram, const QString& installed)
{
    const QString chosen = qEnvironmentVariable("TARNTVRADIO_MODULES");
    if (!chosen.isEmpty())
        return {chosen};
    QStringList folders{QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(relativetoprogram))};
    const QString installedfolder = QDir::cleanPath(installed);
    if (!folders.contains(installedfolder))
        folders << installedfolder;
    return folders;
}
