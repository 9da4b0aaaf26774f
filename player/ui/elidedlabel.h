#pragma once
#include <QLabel>

// A one-line label whose text, when it is wider than the label, is drawn cut short with an
// ellipsis and shown whole in its tool tip. text() is always the whole text.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as drawn now: the whole text, or its start and an ellipsis.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
