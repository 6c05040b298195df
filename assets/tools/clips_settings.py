"""Clips of the settings screen and the word suggestion."""
from make_clips import *


# ---------------------------------------------------------------- toggles

def switch_pill(c, on, color):
    """The toggle's switch on the right of its face: knob right and a tick when on, left and a cross when off."""
    c.add(rect(320, 18, 104, 40, 20, mix(color, NAVY, 0.25), opacity=0.35))
    c.add(rect(320, 15, 104, 40, 20, color))
    if on:
        c.add(circle(404, 35, 15, WHITE))
        c.add(check_mark(358, 35.5, 8, WHITE, 4.2))
    else:
        c.add(circle(340, 35, 15, WHITE))
        c.add(x_mark(386, 35, 7, WHITE, 4.2))


def toggle(c, label, on, face, edge, pill, icon):
    light_button(c, 0, 0, 440, 80, 24, face, edge)
    icon()
    c.add(text(66, 47, label, 26, NAVY, anchor="start"))
    switch_pill(c, on, pill)


def speaker(c, color):
    c.add(path("M10 28H19L30 19V53L19 44H10Z", fill=color, stroke=color, sw=3))


def bell(c, color):
    c.add(path("M27 18C19.5 18 16 23.5 16 30V40L12 46H42L38 40V30C38 23.5 34.5 18 27 18Z",
               fill=color, stroke=color, sw=2.4))
    c.add(circle(27, 50, 4.2, color))
    c.add(circle(27, 16.5, 2.6, color))


@clip("soundAn", 440, 80)
def _sound_on(c):
    def icon():
        speaker(c, MINT_DEEP)
        for r in (8, 15):
            c.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(36), f(36 - r), f(r), f(r), f(36), f(36 + r)),
                       stroke=MINT_DEEP, sw=3.4))
    toggle(c, "Sonido", True, MINT_LIGHT, MINT, MINT_DEEP, icon)


@clip("soundAus", 440, 80)
def _sound_off(c):
    def icon():
        speaker(c, STONE)
        c.add(x_mark(45, 36, 6, CORAL_DEEP, 3.6))
    toggle(c, "Sonido", False, STONE_LIGHT, GREY_DARK, STONE, icon)


@clip("pushAn", 440, 80)
def _push_on(c):
    def icon():
        bell(c, SKY_DEEP)
        c.add(circle(42, 20, 6, CORAL))
    toggle(c, "Notificaciones", True, SKY_PALE, SKY, SKY_DEEP, icon)


@clip("pushAus", 440, 80)
def _push_off(c):
    def icon():
        bell(c, STONE)
        c.add(line(11, 14, 45, 56, STONE_LIGHT, 7))
        c.add(line(11, 14, 45, 56, CORAL_DEEP, 3.6))
    toggle(c, "Notificaciones", False, STONE_LIGHT, GREY_DARK, STONE, icon)


# ---------------------------------------------------------------- further entries

@clip("visitFB", 440, 80)
def _visit(c):
    button(c, 0, 0, 440, 80, 24, SOCIAL, SOCIAL_DARK, lip_h=8)
    people(c, 5, 24, 24, WHITE)
    # leaving the app for the browser: a box with an arrow out of it
    c.add(path("M421 38V47Q421 50 418 50H404Q401 50 401 47V33Q401 30 404 30H412", stroke=WHITE, sw=2.8,
               opacity=0.85))
    c.add(path("M413 24H427V38M427 24L411 40", stroke=WHITE, sw=2.8, opacity=0.85))
    c.field("visitTxt", 34, 14, 362, 52)


@clip("freundeEinladen", 440, 80)
def _invite(c):
    light_button(c, 0, 0, 440, 80, 24, VIOLET_LIGHT, VIOLET)
    person_plus(c, 2, 18, 30, body=VIOLET_DEEP)
    c.add(path(heart_path(422, 36, 6), fill=CORAL))
    c.field("einlTxt", 34, 14, 372, 52)


@clip("sendWort", 440, 80)
def _send_word(c):
    light_button(c, 0, 0, 440, 80, 24, YELLOW_LIGHT, YELLOW)
    c.add(rect(6, 23, 24, 28, 6, YELLOW_DARK))
    c.add(rect(6, 20, 24, 28, 6, YELLOW))
    c.add(text(18, 40.5, "Ñ", 17, NAVY))
    c.add(path(sparkle_path(32, 18, 5), fill=CORAL))
    c.add(path(sparkle_path(421, 28, 6), fill=YELLOW_DARK, opacity=0.9))
    c.add(path(sparkle_path(428, 46, 3.6), fill=YELLOW_DARK, opacity=0.7))
    c.field("wSendenTxt", 38, 14, 364, 52)


# ---------------------------------------------------------------- word suggestion

@clip("sendWBtn", 96, 82)
def _send_button(c):
    button(c, 0, 3, 96, 76, 20, MINT_DEEP, MINT_DARK, lip_h=6)
    # paper plane
    c.add(path("M24 30L72 13L58 56L45 42Z", fill=WHITE, stroke=WHITE, sw=2.4))
    c.add(path("M45 42L72 13L40 36Z", fill=MINT_LIGHT, stroke=MINT_LIGHT, sw=1.6))
    c.add(path("M40 36L41 50L47 44", fill=MINT_LIGHT, stroke=MINT_LIGHT, sw=1.6))
    c.add(text(48, 70, "Enviar", 15, WHITE))
