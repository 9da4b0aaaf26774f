#pragma once
#include <QDialog>

// The base of the recorder's dialogs: owned by the main window, so a dialog stays above it.
class OwnedDialog : public QDialog {
public:
    explicit OwnedDialog(QWidget* owner) : QDialog(owner)
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    }
};
