#pragma once
#include <QStyledItemDelegate>

// Gives every row of a list the same height and, once set, the same width: the list's
// horizontal scrolling extent, as a list box of fixed row height and scroll width has.
class TListItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setitemheight(int height) { Fitemheight = height; }
    void sethorizontalextent(int extent) { Fextent = extent; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int Fitemheight = 0;  // 0: the style's own
    int Fextent = 0;  // 0: the text's own width
};
