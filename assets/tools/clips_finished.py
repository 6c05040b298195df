"""Clips of the finished matches: the three row faces of the finished-match list."""
from make_clips import *


def result_row(c, face, band, band_dark, badge):
    """A light card with the opponent's name on top and a coloured points band below.

    Flat fills without see-through layers: a long list draws many of these."""
    w, h, r = 460, 104, 24
    c.add(rect(0, 6, w, h - 6, r, mix(band_dark, WHITE, 0.35)))
    c.add(rect(0, 0, w, h - 6, r, c.vgrad(WHITE, face)))
    # points band with rounded lower corners
    top = 56
    c.add(path("M0 %sH%sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 0 %sZ" % (
        f(top), f(w), f(h - 6 - r), f(r), f(r), f(w - r), f(h - 6), f(r), f(r), f(r), f(h - 6 - r)),
        fill=band))
    c.add(rect(1, 1, w - 2, h - 8, r - 1, "none", stroke=band, sw=2))
    # the outcome badge on the left
    c.add(circle(44, 49, 30, band_dark))
    c.add(circle(44, 47, 30, lighter(band, 0.15)))
    c.add(circle(44, 47, 25, "none", stroke=lighter(band, 0.5), sw=2))
    badge(44, 47)
    c.field("gegTxt", 84, 8, 360, 44)
    c.field("pukteTxt", 84, 60, 360, 34)


@clip("wonBtn", 460, 104)
def _won(c):
    def badge(cx, cy):
        # trophy cup
        c.add(path("M%s %sH%sV%sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(cx - 12), f(cy - 14), f(cx + 12), f(cy - 4), f(cx + 12), f(cy + 8), f(cx), f(cy + 8),
            f(cx - 12), f(cy + 8), f(cx - 12), f(cy - 4)), fill=YELLOW, stroke=YELLOW_DARK, sw=1.5))
        c.add(path("M%s %sQ%s %s %s %s" % (f(cx - 12), f(cy - 10), f(cx - 21), f(cy - 9), f(cx - 12), f(cy + 1)),
                   stroke=YELLOW, sw=3))
        c.add(path("M%s %sQ%s %s %s %s" % (f(cx + 12), f(cy - 10), f(cx + 21), f(cy - 9), f(cx + 12), f(cy + 1)),
                   stroke=YELLOW, sw=3))
        c.add(rect(cx - 3, cy + 7, 6, 7, 1, YELLOW_DARK))
        c.add(rect(cx - 10, cy + 13, 20, 5, 2.5, YELLOW))
        c.add(path(star_path(cx, cy - 4, 6, 2.6), fill=WHITE))
    result_row(c, MINT_LIGHT, MINT_DEEP, MINT_DARK, badge)
    c.add(path(sparkle_path(446, 16, 6), fill=YELLOW))
    c.add(path(sparkle_path(430, 30, 3.5), fill=YELLOW_DARK))


@clip("lostBtn", 460, 104)
def _lost(c):
    def badge(cx, cy):
        # a little rain cloud
        c.add(circle(cx - 7, cy - 2, 8, WHITE))
        c.add(circle(cx + 4, cy - 6, 10, WHITE))
        c.add(circle(cx + 11, cy + 1, 7, WHITE))
        c.add(rect(cx - 15, cy - 1, 33, 9, 4.5, WHITE))
        for dx in (-8, 1, 10):
            c.add(line(cx + dx, cy + 13, cx + dx - 2, cy + 18, SKY_LIGHT, 2.6))
    result_row(c, CORAL_LIGHT, CORAL_DEEP, CORAL_DARK, badge)
    c.add(circle(444, 16, 3, CORAL))
    c.add(circle(432, 26, 2, CORAL_LIGHT))


@clip("drawBtn", 460, 104)
def _draw(c):
    def badge(cx, cy):
        # two equal bars
        c.add(rect(cx - 13, cy - 8, 26, 6, 3, WHITE))
        c.add(rect(cx - 13, cy + 3, 26, 6, 3, WHITE))
    result_row(c, SKY_LIGHT, SKY_DEEP, SKY_DARK, badge)
    c.add(path(sparkle_path(446, 16, 5), fill=VIOLET))
    c.add(circle(432, 28, 2.4, YELLOW))
