#include "platform/qt/deferrediconstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <memory>

namespace {
// An icon made by its maker on the first question asked of it; every question after that goes
// to the icon made.
class TDeferredIconEngine final : public QIconEngine {
public:
    explicit TDeferredIconEngine(std::function<QIcon()> maker)
        : Fmaker(std::make_shared<std::function<QIcon()>>(std::move(maker)))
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
    QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }

private:
    QIcon& icon()
    {
        if (Fmaker) {
            Ficon = (*Fmaker)();
            Fmaker.reset();
        }
        return Ficon;
    }

    // Shared by the clones made before the first question; each makes its own icon then.
    std::shared_ptr<std::function<QIcon()>> Fmaker;
    QIcon Ficon;
};
}

TDeferredIconStyle::TDeferredIconStyle(const QString& basestyle) : QProxyStyle(basestyle) {}

QIcon TDeferredIconStyle::standardIcon(StandardPixmap standardicon, const QStyleOption* option,
                                       const QWidget* widget) const
{
    const bool extension =
        standardicon == SP_ToolBarHorizontalExtensionButton || standardicon == SP_ToolBarVerticalExtensionButton;
    // Without an option these icons depend on nothing but the application's layout direction, so
    // making them later changes nothing.
    if (!extension || option)
        return QProxyStyle::standardIcon(standardicon, option, widget);
    return QIcon(new TDeferredIconEngine([base = QPointer<QStyle>(baseStyle()), standardicon] {
        return base ? base->standardIcon(standardicon) : QIcon();
    }));
}
