#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Runs a program with its arguments (never through a shell) and calls done on the main thread
// when it has ended: whether it ended with code 0, its standard output and its standard error.
// The run belongs to the owner given; an owner gone takes the run with it and done is not called.
void runProcess(QObject* owner, const QString& program, const QStringList& arguments,
                std::function<void(bool ok, const QString& out, const QString& error)> done);
