#pragma once

#include "kit/Row.h"

// One letter key of the round keyboard: its letter and the key picture.
class BuchstabeObj final : public Row<QString>
{
    Q_OBJECT

public:
    using Row::Row;
    const QString &buchst() const { return value(); }
};
