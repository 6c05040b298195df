#pragma once

#include "support/AppRig.h"

#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>

// What the tests of the settings screen and the word suggestion share.
namespace SettingsRig {

inline QString pushScript() { return QStringLiteral("managePush.php"); }
// On the word-suggestion server, which the fake server stands for as well.
inline QString wordPath() { return QStringLiteral("/Quibbo/sendWordES.php"); }

// No panel and no overlay piece on the shown screen: nothing of a request is shown over it.
inline bool showsNothingOver(const AppRig &rig)
{
    const QStringList pieces = {QStringLiteral("LoadingReq"), QStringLiteral("SendenError"), QStringLiteral("errorMsg"),
        QStringLiteral("successMsg"), QStringLiteral("exitBtn")};
    return rig.panels() == 0
        && std::none_of(pieces.cbegin(), pieces.cend(), [&rig](const QString &piece) { return rig.driver->find(piece) != nullptr; });
}

}
