/*
 * Turns an engine's name into a loaded plugin object. loadEngine finds the module's name in the
 * engine table, load asks instance for the plugin's object and casts it to the wanted interface,
 * and instance searches the folders in their order. Failures come back as null, and those met in
 * the search or the loading are logged as warnings.
 */
#include "platform/modules/moduleloader.h"

#include "platform/modules/enginemodules.h"
#include "player/playback/enginetable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

ModuleLoader::ModuleLoader(QStringList folders) : m_folders(std::move(folders)) {}

IEngineModule* ModuleLoader::loadEngine(std::string_view engine) const
{
    const EngineRow* row = findEngine(engine);
    if (!row)
        return nullptr;
    // The table's name is a view that need not end in a zero byte, so its length is passed along.
    const QString name = QString::fromUtf8(row->module.data(), static_cast<qsizetype>(row->module.size()));
    auto* module = load<IEngineModule>(name);
    if (module && module->engineName() != row->name) {
        qWarning("The module %s makes the engine %s, not %.*s", qPrintable(name), module->engineName().c_str(),
                 static_cast<int>(row->name.size()), row->name.data());
        return nullptr;
    }
    return module;
}

QObject* ModuleLoader::instance(const QString& name) const
{
    const QString file = name + QStringLiteral(".so");
    for (const QString& folder : m_folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // Only the first copy found is tried: a broken module is not replaced by an older one.
        QPluginLoader loader(path);
        // The plugin stays loaded when the loader goes out of scope, as unload is not called. Qt
        // owns the object; callers must not delete it.
        QObject* module = loader.instance();
        if (!module)
            qWarning("The module %s cannot be loaded: %s", qPrintable(path), qPrintable(loader.errorString()));
        return module;
    }
    qWarning("The module %s is not installed (looked in %s)", qPrintable(file), qPrintable(m_folders.join(u", ")));
    return nullptr;
}

// The application object must exist first, as the program's folder is asked of it.
QStringList moduleFolders(const QString& relativeToProgram, const QString& installed)
{
    const QString chosen = qEnvironmentVariable("TARNTVRADIO_MODULES");
    if (!chosen.isEmpty())
        return {chosen};
    QStringList folders{QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(relativeToProgram))};
    const QString installedFolder = QDir::cleanPath(installed);
    // Both paths are cleaned so that equal folders compare equal: "/opt/bin/../lib" becomes
    // "/opt/lib" and is not searched twice.
    if (!folders.contains(installedFolder))
        folders << installedFolder;
    return folders;
}
