/*
 * Turns the program and its arguments into Qt strings, one list entry per argument, and returns
 * whether the process could be started.
 */
#include "platform/qt/coupling/detachedlauncher.h"

#include <QProcess>
#include <QStringList>

bool DetachedLauncher::startDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}
