/*
 * Reduces text to an http or https address before the desktop opens it.
 */
#include "player/ui/weblink.h"

#include <QDesktopServices>

std::optional<QUrl> weblinkof(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    return url;
}

bool openweblink(const QString& text)
{
    const auto url = weblinkof(text);
    // False also when the desktop could not open the address.
    return url && QDesktopServices::openUrl(*url);
}
