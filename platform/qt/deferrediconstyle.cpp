#include "platform/qt/deferrediconstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <memory>

namespace {
// An icon made by its maker on the first question asked of it; every question after that goes
// to the icon made.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> maker)
        : m_maker(std::make_shared<std::function<QIcon()>>(std::move(maker)))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString iconName() override { return icon().name(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon& icon()
    {
        if (m_maker) {
            m_icon = (*m_maker)();
            m_maker.reset();
        }
        return m_icon;
    }

    // Shared by the clones made before the first question; each makes its own icon then.
    std::shared_ptr<std::function<QIcon()>> m_maker;
    QIcon m_icon;
};
}

DeferredIconStyle::DeferredIconStyle(const QString& styleName) : QProxyStyle(styleName) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap pixmapKind, const QStyleOption* option,
                                      const QWidget* widget) const
{
    const bool extension =
        pixmapKind == SP_ToolBarHorizontalExtensionButton || pixmapKind == SP_ToolBarVerticalExtensionButton;
    // Without an option these icons depend on nothing but the application's layout direction, so
    // making them later changes nothing.
    if (!extension || option)
        return QProxyStyle::standardIcon(pixmapKind, option, widget);
    return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), pixmapKind] {
        return base ? base->standardIcon(pixmapKind) : QIcon();
    }));
}
