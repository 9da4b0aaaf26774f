#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// Station addresses come from downloaded catalogues, so only a web address is ever handed to the
// desktop: never a local file, a program or another scheme.
std::optional<QUrl> weblinkof(const QString& text);

// Opens the text with the desktop's browser when it is a web address; false when it is not.
bool openweblink(const QString& text);
