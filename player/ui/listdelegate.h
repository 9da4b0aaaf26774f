#pragma once
#include <QStyledItemDelegate>

// Gives every row of a list the same height and, once set, the same width: the list's
// horizontal scrolling extent, as a list box of fixed row height and scroll width has.
class ListItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setitemheight(int height) { m_itemHeight = height; }
    void sethorizontalextent(int extent) { m_extent = extent; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_itemHeight = 0;  // 0: the style's own
    int m_extent = 0;  // 0: the text's own width
};
