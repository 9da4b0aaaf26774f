#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <string_view>

class IEngineModule;

// Finds the engine modules by name in a list of folders and loads them. A module that is not
// found, or that cannot be loaded (a library it needs is missing, the file is damaged, it was
// built for another version), is simply absent: the caller treats its engine as not installed.
// A loaded module stays loaded for the rest of the run, since the engines made from it run its
// code.
class ModuleLoader {
public:
    explicit ModuleLoader(QStringList folders);

    // The module's object with the given interface, or null when it is absent.
    template <typename Interface>
    Interface* load(const QString& name) const
    {
        return qobject_cast<Interface*>(instance(name));
    }
    // The module of the engine of that name in the engine table, from the file its row names; null
    // when it is absent, or makes another engine.
    IEngineModule* loadEngine(std::string_view engine) const;

    const QStringList& folders() const { return m_folders; }

private:
    QObject* instance(const QString& name) const;

    QStringList m_folders;
};

// Where the player looks for its modules: the folder named by TARNTVRADIO_MODULES alone when it
// is set; otherwise the modules' folder relative to the running program (a build tree or an
// install moved elsewhere), then the one the programs were installed to.
QStringList moduleFolders(const QString& relativeToProgram, const QString& installed);
