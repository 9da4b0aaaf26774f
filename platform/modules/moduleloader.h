#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Finds the engine modules by name in a list of folders and loads them. A module that is not
// found, or that cannot be loaded (a library it needs is missing, the file is damaged, it was
// built for another version), is simply absent: the caller treats its engine as not installed.
// A loaded module stays loaded for the rest of the run, since the engines made from it run its
// code.
class TModuleLoader {
public:
    explicit TModuleLoader(QStringList folders);

    // The module's object with the given interface, or null when it is absent.
    template <typename Interface>
    Interface* load(const QString& name) const
    {
        return qobject_cast<Interface*>(instance(name));
    }

    const QStringList& folders() const { return Ffolders; }

private:
    QObject* instance(const QString& name) const;

    QStringList Ffolders;
};

// Where the player looks for its modules: the folder named by TARNTVRADIO_MODULES alone when it
// is set; otherwise the modules' folder relative to the running program (a build tree or an
// install moved elsewhere), then the one the programs were installed to.
QStringList modulefolders(const QString& relativetoprogram, const QString& installed);
