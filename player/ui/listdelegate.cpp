/*
 * Puts the set row height and width in place of the style's; zero keeps the style's.
 */
#include "player/ui/listdelegate.h"

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_itemHeight > 0)
        size.setHeight(m_itemHeight);
    if (m_extent > 0)
        size.setWidth(m_extent);
    return size;
}
