#pragma once
#include <QProxyStyle>

// The application's style, with the extension buttons' icons of menu bars and tool bars read
// from their image files only when they are first drawn. Every menu bar makes such a button, but
// it shows only when the menus do not fit; reading its icon at once loads Qt's image format
// plugins (a few milliseconds) before the window can show.
class DeferredIconStyle final : public QProxyStyle {
public:
    // Over the style of the given name (the application's own, so the user's choice holds).
    explicit DeferredIconStyle(const QString& styleName);

    QIcon standardIcon(StandardPixmap pixmapKind, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
