#pragma once

#include <QtGlobal>

// The layout numbers that every screen shares, named once. Lengths are in units of s (the
// screen width over 1080), divisors scale a clip to W / divisor, times are in seconds.
namespace Layout {

// The standard gap: between a screen's edge and its corner controls, between rows, entries.
inline constexpr qreal gap = 15;
// The corner controls: BackButton, information button, ExitButton.
inline constexpr qreal cornerDivisor = 320;
inline constexpr qreal cornerFlySeconds = 1.1;
inline constexpr qreal exitButtonInset = 30;
inline constexpr qreal exitButtonDivisor = 320;
// Buttons and entries of the menus and their columns.
inline constexpr qreal entryDivisor = 520;
// InlineMessage and the invitation button under it.
inline constexpr qreal inlineSlideSeconds = 0.5;
inline constexpr qreal inviteDivisor = 330;
inline constexpr qreal inviteGap = 55;
// The invitation button without a message stands this far under what is above it.
inline constexpr qreal inviteAloneGap = 30;
// The header strip over a group of rows: the rounds of a match, the sections of a column.
inline constexpr qreal headerDivisor = 600;
// The account screens' rows of name and password and the button under them; the button stands
// this far under the row above it.
inline constexpr qreal accountRowDivisor = 620;
inline constexpr qreal accountButtonGap = 45;
// The information panel.
inline constexpr qreal infoDivisor = 680;
inline constexpr qreal infoDropSeconds = 1.3;
// The room a list leaves under its last row: the spacer's distance and height.
inline constexpr qreal spacerGap = 20;
inline constexpr qreal spacerHeight = 30;

}
