#pragma once

#include "kit/Row.h"

// One category tile of the round's category choice: the name sent to the server and the picture.
class CategoryObjSprite final : public Row<QString>
{
    Q_OBJECT

public:
    using Row::Row;
    const QString &category() const { return value(); }
};
