"""The start-a-match hub: its four entries, and the invitation button with a light face."""
from make_clips import *


def hub_entry(c, field, face, edge, icon, light=True):
    """An entry of the hub, the size of a main-menu button, its icon on the left."""
    if light:
        light_button(c, 0, 0, 440, 80, 24, face, edge)
    else:
        button(c, 0, 0, 440, 80, 24, face, edge, lip_h=8)
    icon()
    c.add(circle(424, 36, 3.2, edge if light else WHITE, opacity=0.6))
    c.field(field, 30, 14, 380, 52)


def dice(c, x, y, s, face, pips):
    """A die seen slightly turned; (x, y) its centre, s its side."""
    c.add('<g transform="translate(%s %s) rotate(-12)">' % (f(x), f(y)))
    c.add(rect(-s / 2, -s / 2 + 1.5, s, s, s * 0.24, pips, opacity=0.35))
    c.add(rect(-s / 2, -s / 2, s, s, s * 0.24, face, stroke=pips, sw=2))
    k = s * 0.25
    for dx, dy in ((-k, -k), (k, k), (0, 0), (k, -k), (-k, k)):
        c.add(circle(dx, dy, s * 0.09, pips))
    c.add("</g>")


@clip("spielerSuchenBtn", 440, 80)
def _search_player(c):
    hub_entry(c, "spielerSuchenTxt", SKY_PALE, SKY,
              lambda: magnifier(c, 13.5, 32.5, 6.5, SKY_DEEP, 3.4))


@clip("zufallSpieler", 440, 80)
def _random_player(c):
    def icon():
        dice(c, 16, 36, 17, WHITE, MINT_DEEP)
        c.add(path(sparkle_path(27, 20, 3.6), fill=YELLOW))
    hub_entry(c, "zufallSpielerTxt", MINT_LIGHT, MINT, icon)


@clip("fbFreunde", 440, 80)
def _social_friends(c):
    def icon():
        people(c, 4, 24, 25, WHITE)
    hub_entry(c, "fbFriendsTxt", SOCIAL, SOCIAL_DARK, icon, light=False)


@clip("freundeVerwalten", 440, 80)
def _friends(c):
    def icon():
        c.add(path(heart_path(16, 36, 8.5), fill=CORAL))
        c.add(path("M11.5 31.5Q13 29.5 15 30", stroke=WHITE, sw=1.8, opacity=0.7))
    hub_entry(c, "freundeVerwTxt", CORAL_LIGHT, CORAL, icon)


# Light, so that its black text reads well wherever the invitation is offered.
@clip("finvite", 240, 56)
def _finvite(c):
    light_button(c, 0, 0, 240, 56, 16, VIOLET_LIGHT, VIOLET, lip_h=6)
    c.add(path(heart_path(9.5, 25, 4.6), fill=CORAL))
    c.add(path(heart_path(230.5, 25, 4.6), fill=CORAL))
    c.field("finviteTxt", 16, 8, 208, 36)
