"""Clips of the opponent screens: the player search and the friends lists."""
from make_clips import *


@clip("searchBtn", 90, 82)
def _search_button(c):
    button(c, 0, 3, 90, 77, 20, SKY_DEEP, SKY_DARK)
    magnifier(c, 40, 34, 13, WHITE, 5)
    c.add(circle(36, 30, 4, WHITE, opacity=0.35))


@clip("freundgefunden", 270, 62)
def _found(c):
    c.add(rect(0, 4, 270, 58, 14, YELLOW_DARK, opacity=0.5))
    c.add(rect(1, 1, 268, 56, 13, c.vgrad(WHITE, YELLOW_LIGHT), stroke=YELLOW, sw=2))
    c.add(path(star_path(16, 29, 8, 3.6), fill=YELLOW))
    c.add(path(sparkle_path(256, 14, 4), fill=YELLOW_DARK, opacity=0.7))
    c.field("freundGefTxt", 28, 10, 230, 42)


@clip("addFriend", 70, 62)
def _add_friend(c):
    button(c, 0, 0, 70, 62, 16, SKY_DEEP, SKY_DARK)
    person_plus(c, 19, 5, 32, body=WHITE, badge=YELLOW)
    c.add(text(35, 49, "Amig@", 13, WHITE))


# Narrower than the first drawing, so that a plain friend's row (name, play, delete and their
# gaps) fits the screen's width at W/450.
@clip("deleteFriend", 60, 62)
def _delete_friend(c):
    button(c, 0, 0, 60, 62, 16, CORAL, CORAL_DARK)
    c.add(rect(25, 10.5, 10, 5, 2.5, "none", stroke=WHITE, sw=2.6))
    c.add(rect(14, 14.5, 32, 5, 2.5, WHITE))
    c.add(path("M17.5 22H42.5L40.5 45.5Q40.2 48 37.7 48H22.3Q19.8 48 19.5 45.5Z", fill=WHITE))
    for x in (24.5, 30, 35.5):
        c.add(line(x, 27, x, 43, CORAL, 2.4))
