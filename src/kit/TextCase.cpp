#include "kit/TextCase.h"

QString upperCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The first character may be a surrogate pair; map whole code points.
    const qsizetype firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(firstLength).toUpper() + text.mid(firstLength).toLower();
}
