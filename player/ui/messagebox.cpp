/*
 * Shows the program's modal message boxes and turns the button pressed into a plain result. The
 * boxes share one caption, kept in a function-local static, so setapplicationtitle has to run
 * before the first box or the caption is empty. Texts arrive as UTF-8 views and pass through qtext
 * on their way to Qt.
 */
#include "player/ui/messagebox.h"

#include "player/catalogue/cataloguetexts.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
QString& title()
{
    static QString value;
    return value;
}
}

void setapplicationtitle(const QString& newtitle)
{
    title() = newtitle;
}

QString applicationtitle()
{
    return title();
}

namespace {
QString qtext(std::string_view text)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}

void showmessage(QWidget* owner, std::string_view text)
{
    QMessageBox::information(owner, applicationtitle(), qtext(text));
}

void showerror(QWidget* owner, std::string_view text)
{
    QMessageBox::critical(owner, applicationtitle(), qtext(text));
}

bool askyesno(QWidget* owner, std::string_view text)
{
    // Enter answers Yes, the default button; Escape or closing the box counts as No and gives
    // false.
    return QMessageBox::question(owner, applicationtitle(), qtext(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

SaveFailedAnswer asksavefailed(QWidget* owner, std::string_view text)
{
    QMessageBox box(QMessageBox::Warning, applicationtitle(), qtext(text), QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("savefailedbox"));
    // Each answer has its own key (Alt and the underlined letter); Escape is none of them, so the
    // stations are never let go by accident.
    QPushButton* retry = box.addButton(QLatin1Char('&') + qtext(retryText), QMessageBox::AcceptRole);
    QPushButton* saveas = box.addButton(QStringLiteral("Save &as\u2026"), QMessageBox::ActionRole);
    QPushButton* discard = box.addButton(QLatin1Char('&') + qtext(discardText), QMessageBox::DestructiveRole);
    retry->setObjectName(QStringLiteral("retrybutton"));
    saveas->setObjectName(QStringLiteral("saveasbutton"));
    discard->setObjectName(QStringLiteral("discardbutton"));
    box.setDefaultButton(retry);
    box.exec();
    // The buttons are custom ones, so exec's return value does not identify them; the clicked
    // button is compared instead.
    if (box.clickedButton() == retry)
        return SaveFailedAnswer::retry;
    if (box.clickedButton() == saveas)
        return SaveFailedAnswer::saveAs;
    if (box.clickedButton() == discard)
        return SaveFailedAnswer::discard;
    // The box went without an answer: the program is being ended from outside.
    return SaveFailedAnswer::unanswered;
}
