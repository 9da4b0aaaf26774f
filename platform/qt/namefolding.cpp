/*
 * Composes first, then folds case, then trims and collapses white space, returning UTF-8.
 */
#include "platform/qt/namefolding.h"

#include <QString>

std::string foldNameForMatching(std::string_view utf8)
{
    const QString name = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return name.normalized(QString::NormalizationForm_C).toCaseFolded().simplified().toStdString();
}
