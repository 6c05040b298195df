#pragma once

#include "kit/NativeTextInput.h"

#include <QPointer>

// The player search. Its one input is kept class-wide so that the add-friend overlay can make
// it editable again; it holds an input only while the search is shown.
class searchPlayer final
{
public:
    static inline QPointer<NativeTextInput> myTextFieldName;
};
