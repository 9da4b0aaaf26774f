#include "player/ui/listdelegate.h"

QSize TListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (Fitemheight > 0)
        size.setHeight(Fitemheight);
    if (Fextent > 0)
        size.setWidth(Fextent);
    return size;
}
