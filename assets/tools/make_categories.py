#!/usr/bin/env python3
"""Draws the category cards into ../clips/<name>.svg.

Every card is 280 x 100: a light rounded card, a picture inside a soft coloured
square on the left and the text field "catyTxt" on the right, where the app
writes the category's name.

Run:  python3 make_categories.py                  (writes every card)
      python3 make_categories.py tiereKat filmKat (writes only the named cards)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from make_clips import (  # noqa: E402  (shared palette and drawing helpers)
    OUT, Clip, f, mix, lighter, rect, circle, path, line,
    star_path, sparkle_path, heart_path,
    SKY, SKY_DEEP, SKY_DARK, SKY_LIGHT, YELLOW, YELLOW_DARK, YELLOW_LIGHT,
    CORAL, CORAL_DEEP, CORAL_DARK, MINT, MINT_DEEP, MINT_DARK,
    VIOLET, VIOLET_DEEP, VIOLET_DARK, NAVY, WHITE, GREY, GREY_DARK, FONT)

# Extra accent tones, mixed from the palette, so 22 cards can be told apart.
TEAL = mix(SKY, MINT, 0.5)
LIME = mix(MINT, YELLOW, 0.5)
ORANGE = mix(CORAL, YELLOW, 0.45)
PINK = "#FF7FB0"
INDIGO = "#5F73E0"
GREY_VIOLET = "#A59FC4"
WOOD = "#C07A45"
WOOD_DARK = "#8E5530"
METAL = "#D3DBE6"

OL = NAVY      # outline colour of the pictures
SW = 2.4       # outline width of the pictures


# ---------------------------------------------------------------- small helpers

def o(d, fill, sw=SW):
    """Filled path with the navy outline."""
    return path(d, fill=fill, stroke=OL, sw=sw)


def orect(x, y, w, h, r, fill, sw=SW):
    return rect(x, y, w, h, r, fill, stroke=OL, sw=sw)


def ocircle(cx, cy, r, fill, sw=SW):
    return circle(cx, cy, r, fill, stroke=OL, sw=sw)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, opacity=None):
    s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw or 1))
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    return s + "/>"


def band(d, color, width, ow=SW):
    """A stroked line drawn as a coloured band with a navy edge (visible width `width`)."""
    return path(d, stroke=OL, sw=width + ow) + path(d, stroke=color, sw=width - ow)


def poly_d(pts, close=True):
    s = "M" + "L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return s + ("Z" if close else "")


def clip_poly(subject, clipper):
    """Sutherland-Hodgman: clip a polygon by a convex polygon."""
    area = sum(clipper[i][0] * clipper[(i + 1) % len(clipper)][1] -
               clipper[(i + 1) % len(clipper)][0] * clipper[i][1] for i in range(len(clipper)))
    sign = 1 if area > 0 else -1

    def inside(p, a, b):
        return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

    def cross_point(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break
        prev = inp[-1]
        for cur in inp:
            if inside(cur, a, b):
                if not inside(prev, a, b):
                    out.append(cross_point(prev, cur, a, b))
                out.append(cur)
            elif inside(prev, a, b):
                out.append(cross_point(prev, cur, a, b))
            prev = cur
    return out


def circle_poly(cx, cy, r, n=120):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def rect_poly(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def group(transform, items):
    return '<g transform="%s">%s</g>' % (transform, "".join(items))


# ---------------------------------------------------------------- the card

def category_card(c, accent, picture, scale=1.0):
    edge = mix(accent, WHITE, 0.3)
    c.add(rect(0, 4, 280, 96, 18, mix(accent, NAVY, 0.25), opacity=0.5))
    c.add(rect(1, 1, 278, 95, 17, c.vgrad(WHITE, mix(accent, WHITE, 0.9)), stroke=edge, sw=2))
    # the picture's soft coloured square
    c.add(rect(8, 8, 84, 84, 16, c.vgrad(mix(accent, WHITE, 0.68), mix(accent, WHITE, 0.5))))
    c.add(rect(18, 11, 64, 4, 2, WHITE, opacity=0.3))
    if scale != 1.0:
        c.add('<g transform="translate(50 50) scale(%s) translate(-50 -50)">' % f(scale))
    picture(c)
    if scale != 1.0:
        c.add("</g>")
    c.field("catyTxt", 100, 14, 170, 72)


CARDS = {}


def card(name, accent, scale=1.0):
    def deco(fn):
        CARDS[name] = (accent, fn, scale)
        return fn
    return deco


# ---------------------------------------------------------------- pictures

@card("deutschestaedteKat", SKY, 0.92)
def _cities(c):
    c.add(circle(74, 25, 8, YELLOW))
    c.add(circle(74, 25, 11.5, YELLOW, opacity=0.3))
    for cx, cy, r in ((23, 28, 4.6), (29, 24.5, 6), (35.5, 28, 4.6)):
        c.add(circle(cx, cy, r, WHITE))
    c.add(rect(19, 27, 21, 5.6, 2.8, WHITE))
    win = WHITE

    # left block
    c.add(orect(15, 50, 18, 33, 3, CORAL))
    for y in (55, 62, 69):
        for x in (18.5, 25.5):
            c.add(rect(x, y, 4, 4.4, 1, win, opacity=0.9))
    # tall tower
    c.add(line(43, 27, 43, 16, OL, SW))
    c.add(circle(43, 15, 2.4, CORAL))
    c.add(orect(37, 24, 12, 6, 2, VIOLET_DEEP))
    c.add(orect(34, 29, 18, 54, 3, VIOLET))
    for y in (34, 41, 48, 55, 62, 69):
        for x in (37.6, 44.4):
            c.add(rect(x, y, 4, 4.4, 1, win, opacity=0.9))
    # middle block
    c.add(orect(52, 42, 16, 41, 3, YELLOW))
    for y in (47, 54, 61, 68):
        for x in (55, 61):
            c.add(rect(x, y, 3.6, 4.4, 1, win, opacity=0.95))
    # house with a pointed roof
    c.add(o("M67 83V58L76 47.5L85 58V83Z", MINT))
    c.add(circle(76, 58, 2.8, win))
    c.add(rect(72, 65, 3.4, 4.4, 1, win))
    c.add(rect(77.6, 65, 3.4, 4.4, 1, win))
    c.add(o("M73.2 83V76.5Q73.2 73.5 76 73.5Q78.8 73.5 78.8 76.5V83Z", MINT_DARK, sw=1.6))
    # ground
    c.add(orect(11, 81, 78, 6, 3, MINT_DEEP))


@card("laenderKat", TEAL)
def _countries(c):
    cx, cy, R = 46, 45, 25
    # stand
    a0, a1, rs = math.radians(-105), math.radians(75), R + 5.5
    d = "M%s %sA%s %s 0 0 1 %s %s" % (f(cx + rs * math.cos(a0)), f(cy + rs * math.sin(a0)),
                                      f(rs), f(rs), f(cx + rs * math.cos(a1)), f(cy + rs * math.sin(a1)))
    c.add(band("M%s %sV83" % (f(cx), f(cy + R)), YELLOW_DARK, 5))
    c.add(orect(32, 80, 28, 6, 3, YELLOW))
    # ocean
    c.add(circle(cx, cy, R, c.vgrad(lighter(SKY, 0.25), SKY_DEEP)))
    # land
    land = MINT
    c.add(path("M28 33Q32 24 40 25Q46 26 45 32Q44 37 39 38Q36 44 31 42Q26 38 28 33Z", fill=land))
    c.add(path("M50 45Q56 41 61 45Q66 49 62 56Q58 62 53 61Q48 57 50 51Z", fill=land))
    c.add(path("M34 54Q38 52 41 56Q40 61 36 60Q32 58 34 54Z", fill=land))
    c.add(path("M52 27Q56 24 60 27Q59 31 55 31Q51 30 52 27Z", fill=land))
    # meridians and parallels
    g = WHITE
    c.add(ellipse(cx, cy, 11, R, "none", stroke=g, sw=1.4, opacity=0.6))
    c.add(line(cx, cy - R, cx, cy + R, g, 1.4, opacity=0.6))
    c.add(line(cx - R, cy, cx + R, cy, g, 1.4, opacity=0.6))
    for dy in (-13, 13):
        hw = math.sqrt(R * R - dy * dy)
        c.add(line(cx - hw, cy + dy, cx + hw, cy + dy, g, 1.4, opacity=0.6))
    c.add(circle(cx, cy, R, "none", stroke=OL, sw=SW))
    c.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(cx - 17), f(cy - 10), f(R - 5), f(R - 5),
                                             f(cx - 6), f(cy - 19)), stroke=WHITE, sw=2.6,
               opacity=0.55))
    c.add(band(d, YELLOW_DARK, 4.4))
    # map pin
    px, py = 58, 29
    c.add(ellipse(px, py + 16, 3.6, 1.4, NAVY, opacity=0.3))
    c.add(o("M%s %sC%s %s %s %s %s %sA8 8 0 0 1 %s %sC%s %s %s %s %s %sZ" % (
        f(px), f(py + 16), f(px - 4), f(py + 10), f(px - 8), f(py + 6), f(px - 8), f(py),
        f(px + 8), f(py), f(px + 8), f(py + 6), f(px + 4), f(py + 10), f(px), f(py + 16)), CORAL))
    c.add(circle(px, py, 3, WHITE))


@card("pflanzenKat", MINT)
def _plants(c):
    c.add(band("M50 62V31", MINT_DARK, 4))
    c.add(o("M50 56Q33 58 25 42Q42 36 50 56Z", MINT))
    c.add(path("M48 54Q40 48 31 43", stroke=MINT_DARK, sw=1.6))
    c.add(o("M50 48Q67 50 75 34Q58 28 50 48Z", MINT))
    c.add(path("M52 46Q60 40 69 35", stroke=MINT_DARK, sw=1.6))
    # flower
    fx, fy = 50, 25
    for i in range(6):
        a = math.radians(-90 + i * 60)
        c.add(ocircle(fx + 7.5 * math.cos(a), fy + 7.5 * math.sin(a), 5.6, PINK, sw=2))
    c.add(ocircle(fx, fy, 5, YELLOW, sw=2))
    # pot
    pot = mix(ORANGE, CORAL_DARK, 0.25)
    c.add(o("M34 68H66L62 85Q61.5 87.5 59 87.5H41Q38.5 87.5 38 85Z", pot))
    c.add(orect(31, 60, 38, 9, 3.5, ORANGE))
    c.add(rect(35, 62.5, 14, 2.6, 1.3, WHITE, opacity=0.4))


@card("tiereKat", ORANGE)
def _animals(c):
    fur = YELLOW
    c.add(o("M28 48L29 21L47 35Z", fur))
    c.add(o("M72 48L71 21L53 35Z", fur))
    c.add(path("M31 40L31.5 27L41 34Z", fill=PINK))
    c.add(path("M69 40L68.5 27L59 34Z", fill=PINK))
    c.add(ellipse(50, 55, 26, 22, c.vgrad(lighter(fur, 0.2), fur), stroke=OL, sw=SW))
    for x1, x2 in ((50, 50), (44, 45), (56, 55)):
        c.add(line(x1, 35, x2, 41, YELLOW_DARK, 2.4))
    c.add(ellipse(50, 64, 10.5, 7.5, WHITE))
    c.add(circle(36.5, 61, 4, CORAL, opacity=0.4))
    c.add(circle(63.5, 61, 4, CORAL, opacity=0.4))
    for x in (41, 59):
        c.add(ellipse(x, 52, 3.4, 4.4, NAVY))
        c.add(circle(x + 1, 50.5, 1.3, WHITE))
    c.add(o("M46.8 59.5H53.2L50 63Z", PINK, sw=1.6))
    c.add(path("M50 63Q50 67 45.5 66.5M50 63Q50 67 54.5 66.5", stroke=OL, sw=2))
    for y1, y2 in ((61, 58), (65, 66.5)):
        c.add(line(33, y1, 18, y2, OL, 1.6))
        c.add(line(67, y1, 82, y2, OL, 1.6))


@card("promisKat", VIOLET)
def _celebrities(c):
    c.add(path(sparkle_path(20, 23, 7), fill=WHITE))
    c.add(path(sparkle_path(81, 74, 6), fill=WHITE))
    c.add(path(sparkle_path(80, 22, 4.5), fill=YELLOW))
    c.add(circle(19, 74, 2.4, WHITE, opacity=0.8))
    c.add(o(star_path(50, 53, 33, 15.5), c.vgrad(lighter(YELLOW, 0.3), YELLOW), sw=2.6))
    # sunglasses
    c.add(line(38, 47, 62, 47, OL, 2.2))
    c.add(rect(36.5, 45, 12, 8.5, 3.5, NAVY))
    c.add(rect(51.5, 45, 12, 8.5, 3.5, NAVY))
    c.add(line(39, 47.5, 42, 47.5, WHITE, 1.4, opacity=0.8))
    c.add(line(54, 47.5, 57, 47.5, WHITE, 1.4, opacity=0.8))
    c.add(path("M44 58Q50 63.5 56 58", stroke=OL, sw=2.4))
    c.add(circle(39, 58, 2.8, CORAL, opacity=0.45))
    c.add(circle(61, 58, 2.8, CORAL, opacity=0.45))


@card("fussballKat", LIME)
def _football(c):
    cx, cy, R = 50, 47, 29
    c.add(ellipse(cx, 84, 20, 3.6, NAVY, opacity=0.15))
    for x, h in ((17, 8), (21, 6), (79, 7), (83, 9)):
        c.add(path("M%s 86Q%s %s %s %s" % (f(x - 2), f(x - 1), f(86 - h * 0.5), f(x), f(86 - h)),
                   stroke=MINT_DEEP, sw=2.4))
    c.add(circle(cx, cy, R, c.vgrad(WHITE, "#E3EAF3")))
    disc = circle_poly(cx, cy, R)
    dark = NAVY
    r1 = 8.5
    center = [(cx + r1 * math.cos(math.radians(-90 + 72 * k)),
               cy + r1 * math.sin(math.radians(-90 + 72 * k))) for k in range(5)]
    outer = []
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        D, r2 = 25.5, 8.5
        pts = []
        for j in range(5):
            b = math.radians(180 + 72 * j)
            u, v = r2 * math.cos(b) * 0.82, r2 * math.sin(b)
            pts.append((cx + ux * D + vx * v + ux * u, cy + uy * D + vy * v + uy * u))
        outer.append(pts)
    # seams: center vertex -> outer inward vertex, outer side vertex -> neighbour
    seams = []
    for k in range(5):
        seams.append((center[k], outer[k][0]))
        seams.append((outer[k][1], outer[(k + 1) % 5][4]))
    for p, q in seams:
        seg = clip_poly([p, q, q], disc)
        if len(seg) >= 2:
            c.add(line(seg[0][0], seg[0][1], seg[1][0], seg[1][1], dark, 2))
    c.add(path(poly_d(center), fill=dark, stroke=dark, sw=1.6))
    for pts in outer:
        cl = clip_poly(pts, disc)
        if len(cl) >= 3:
            c.add(path(poly_d(cl), fill=dark, stroke=dark, sw=1.6))
    c.add(circle(cx, cy, R, "none", stroke=OL, sw=SW))
    c.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(cx - 21), f(cy - 8), f(R - 5), f(R - 5),
                                             f(cx - 10), f(cy - 20)), stroke=WHITE, sw=2.6,
               opacity=0.8))


@card("sportKat", CORAL)
def _sports(c):
    gold = c.vgrad(lighter(YELLOW, 0.35), YELLOW)
    for d in ("M31 28Q17 28 19 39Q21 48 34 47", "M69 28Q83 28 81 39Q79 48 66 47"):
        c.add(band(d, YELLOW_DARK, 4.6))
    c.add(o("M30 22H70V31Q70 53 50 57Q30 53 30 31Z", gold))
    c.add(orect(27, 18, 46, 7, 3.5, YELLOW))
    c.add(path(star_path(50, 37, 8.5, 3.8), fill=WHITE, stroke=WHITE, sw=1.2, opacity=0.95))
    c.add(path("M35 30Q35 44 42 50", stroke=WHITE, sw=2.6, opacity=0.55))
    c.add(orect(45, 56, 10, 9, 2, YELLOW_DARK))
    c.add(orect(37, 64, 26, 6, 3, YELLOW))
    c.add(orect(31, 70, 38, 15, 4, NAVY))
    c.add(rect(41, 75, 18, 5, 2, YELLOW))
    c.add(path(sparkle_path(19, 68, 5.5), fill=WHITE))
    c.add(path(sparkle_path(82, 62, 4.5), fill=WHITE))


@card("religionKat", INDIGO)
def _religion(c):
    fx, fy = 50, 31
    for r, op in ((27, 0.16), (20, 0.22), (13.5, 0.32)):
        c.add(circle(fx, fy, r, YELLOW, opacity=op))
    for ang in (-160, -125, -55, -20):
        a = math.radians(ang)
        c.add(line(fx + 18 * math.cos(a), fy + 18 * math.sin(a),
                   fx + 24 * math.cos(a), fy + 24 * math.sin(a), WHITE, 2.4, opacity=0.85))
    # saucer and candle
    c.add(ellipse(50, 82, 24, 5.5, YELLOW_DARK, stroke=OL, sw=SW))
    c.add(orect(39, 46, 22, 36, 5, c.vgrad(WHITE, "#EEF0FB")))
    c.add(rect(54, 50, 3.6, 27, 1.8, mix(INDIGO, WHITE, 0.72)))
    c.add(path("M41.5 47.2H58.5V51Q58.5 53.5 56.5 53.5Q54.5 53.5 54.5 51V50.5Q54.5 49 52.8 49"
               "Q51 49 51 51V55Q51 57.5 49 57.5Q47 57.5 47 55V51Q47 49 45 49H41.5Z",
               fill=mix(INDIGO, WHITE, 0.85)))
    c.add(line(50, 46, 50, 41.5, OL, 2.2))
    # flame
    c.add(o("M50 16C56 23 58.5 29 58.5 33A8.5 8.5 0 0 1 41.5 33C41.5 29 44 23 50 16Z",
            c.vgrad(YELLOW, ORANGE), sw=2))
    c.add(path("M50 25C53 29 54 31.5 54 34A4 4 0 0 1 46 34C46 31.5 47 29 50 25Z",
               fill=YELLOW_LIGHT))
    c.add(path(sparkle_path(22, 62, 4.5), fill=WHITE, opacity=0.9))
    c.add(path(sparkle_path(79, 64, 3.6), fill=WHITE, opacity=0.9))


@card("computerKat", SKY, 0.92)
def _computer(c):
    c.add(orect(21, 20, 58, 43, 5, NAVY))
    c.add(rect(25.5, 24.5, 49, 33, 2.5, c.vgrad(SKY_LIGHT, "#A9D8FA")))
    # windows on the screen
    c.add(rect(29, 28, 25, 17, 2, WHITE))
    c.add(rect(29, 28, 25, 4.2, 2, CORAL))
    c.add(rect(32, 35, 14, 2.2, 1.1, GREY_DARK))
    c.add(rect(32, 39.5, 18, 2.2, 1.1, GREY_DARK))
    c.add(rect(57, 31, 14, 22, 2, WHITE, opacity=0.9))
    c.add(circle(64, 38, 3.6, YELLOW))
    c.add(rect(59.5, 45, 9, 2.2, 1.1, MINT_DEEP))
    c.add(o("M39 47L39 55.5L41.4 53.3L43.1 57L45 56.1L43.4 52.5L46.6 52.3Z", WHITE, sw=1.4))
    # keyboard base
    c.add(o("M17 64H83L89.5 75Q90.5 79 86.5 79H13.5Q9.5 79 10.5 75Z", c.vgrad(WHITE, METAL)))
    for row, (y, x0, x1) in enumerate(((66.6, 21, 79), (70.4, 18.5, 81.5))):
        n = 10 if row == 0 else 11
        w = (x1 - x0) / n
        for i in range(n):
            c.add(rect(x0 + i * w + 0.6, y, w - 1.2, 2.6, 0.8, GREY_DARK))
    c.add(rect(42, 74.2, 16, 2.8, 1.4, GREY_DARK))
    c.add(rect(10, 78.2, 80, 2.4, 1.2, GREY_DARK, opacity=0.6))


@card("geschichteKat", YELLOW)
def _history(c):
    marble = "#FBF6EA"
    shade = "#EADFC4"
    # column
    c.add(orect(25, 74, 31, 6, 2, marble))
    c.add(orect(21, 79.5, 39, 6.5, 2.5, marble))
    c.add(orect(29, 31, 23, 43.5, 1, marble))
    c.add(rect(46, 32, 5, 41.5, 0, shade))
    for x in (34.5, 40.5, 46.5):
        c.add(line(x, 34, x, 71, YELLOW_DARK, 1.6, opacity=0.8))
    c.add(orect(25.5, 24.5, 30, 7.5, 3.5, marble))
    for x, sg in ((26, 1), (55, -1)):
        c.add(ocircle(x, 29, 4.4, marble, sw=2))
        c.add(path("M%s 29A1.8 1.8 0 1 %d %s 27.2" % (f(x), 1 if sg > 0 else 0, f(x + 1.8 * sg)),
                   stroke=OL, sw=1.5))
    c.add(orect(22, 18, 37, 6.5, 2, marble))
    # hourglass
    hx = 73
    c.add(o("M%s 53H%sQ%s 61 %s 66.5Q%s 72 %s 80H%sQ%s 72 %s 66.5Q%s 61 %s 53Z" % (
        f(hx - 8), f(hx + 8), f(hx + 8), f(hx + 1.6), f(hx + 8), f(hx + 8), f(hx - 8),
        f(hx - 8), f(hx - 1.6), f(hx - 8), f(hx - 8)), "#F4FAFF", sw=2))
    c.add(path("M%s 59H%sQ%s 63 %s 65.5Q%s 63 %s 59Z" % (
        f(hx - 5.6), f(hx + 5.6), f(hx + 4), f(hx), f(hx - 4), f(hx - 5.6)), fill=YELLOW_DARK))
    c.add(line(hx, 66, hx, 75, YELLOW_DARK, 1.4))
    c.add(path("M%s 78.6Q%s 72.5 %s 72.5Q%s 72.5 %s 78.6Z" % (
        f(hx - 7), f(hx - 3), f(hx), f(hx + 3), f(hx + 7)), fill=YELLOW_DARK))
    c.add(orect(hx - 11, 49.5, 22, 4.5, 2.2, WOOD, sw=2))
    c.add(orect(hx - 11, 79.5, 22, 4.5, 2.2, WOOD, sw=2))
    c.add(path(sparkle_path(74, 26, 5.5), fill=WHITE))
    c.add(circle(83, 38, 2.2, WHITE, opacity=0.85))


@card("filmKat", PINK)
def _film(c):
    stripe_w = 9.0

    def stripes(x, y, w, h, slant):
        box = rect_poly(x, y, w, h)
        out = [rect(x, y, w, h, 0, WHITE)]
        i = 0
        sx = x - h
        while sx < x + w + h:
            if i % 2 == 0:
                quad = [(sx, y + h), (sx + stripe_w, y + h), (sx + stripe_w + slant, y),
                        (sx + slant, y)]
                cl = clip_poly(quad, box)
                if len(cl) >= 3:
                    out.append(path(poly_d(cl), fill=NAVY))
            sx += stripe_w
            i += 1
        out.append(rect(x, y, w, h, 2, "none", stroke=OL, sw=SW))
        return out

    # body
    c.add(orect(19, 46, 62, 38, 5, "#2E4275"))
    for item in stripes(19, 46, 62, 9, 5):
        c.add(item)
    c.add(rect(25, 61, 50, 2.6, 1.3, WHITE, opacity=0.75))
    c.add(rect(25, 68, 32, 2.6, 1.3, WHITE, opacity=0.75))
    c.add(rect(25, 75, 40, 2.6, 1.3, WHITE, opacity=0.75))
    c.add(line(60, 65.5, 60, 80, WHITE, 1.4, opacity=0.4))
    # the open clapper
    c.add(group("rotate(-17 20 45)", stripes(19, 35.5, 62, 9, 5)))
    c.add(ocircle(21.5, 45.5, 3, METAL, sw=1.8))
    c.add(path(sparkle_path(80, 24, 5.5), fill=WHITE))
    c.add(path(sparkle_path(68, 16, 3.2), fill=WHITE))


@card("naturwissenschaftenKat", TEAL)
def _science(c):
    # atom
    ax, ay = 71, 30
    for ang in (0, 60, 120):
        c.add(group("rotate(%d %s %s)" % (ang, f(ax), f(ay)),
                    [ellipse(ax, ay, 14, 5.2, "none", stroke=OL, sw=1.8)]))
    c.add(circle(ax, ay, 4, CORAL, stroke=OL, sw=1.6))
    for ang in (0, 120, 240):
        # electrons on the orbits (point on ellipse at parameter 0, rotated)
        ex, ey = ax + 14 * math.cos(math.radians(ang)), ay + 14 * math.sin(math.radians(ang))
        c.add(circle(ex, ey, 2.2, YELLOW, stroke=OL, sw=1.2))
    # flask
    glass = "M38 21V41L22.5 75.5Q20 82 27 82H61Q68 82 65.5 75.5L50 41V21Z"
    c.add(path(glass, fill="#F4FBFF"))
    c.add(path("M30.2 58.5Q37 55 44 58.5Q51 62 57.8 58.5L65.5 75.5Q68 82 61 82H27Q20 82 22.5 75.5Z",
               fill=c.vgrad(lighter(MINT, 0.2), MINT_DEEP)))
    c.add(path(glass, stroke=OL, sw=SW))
    c.add(orect(34.5, 16, 19, 6, 3, "#F4FBFF"))
    for x, y, r in ((36, 74, 2.6), (47, 68, 3.2), (55, 76, 2.1), (42, 63.5, 1.6)):
        c.add(circle(x, y, r, WHITE, opacity=0.85))
    for x, y, r in ((44, 47, 2.2), (41.5, 36, 1.7), (46, 28, 1.4)):
        c.add(circle(x, y, r, "none", stroke=MINT_DEEP, sw=1.5))
    c.add(path("M41 45L31 66", stroke=WHITE, sw=2.4, opacity=0.9))


@card("nahrungKat", LIME, 0.92)
def _food(c):
    # plate
    c.add(ellipse(50, 55, 25, 25, NAVY, opacity=0.12))
    c.add(ocircle(50, 52, 25, WHITE))
    c.add(circle(50, 52, 18, "#F3F6FA", stroke=GREY, sw=1.6))
    # fork
    c.add(band("M14.5 21V31M19 21V31M23.5 21V31", METAL, 2.4, 2))
    c.add(band("M14.5 30Q14.5 37 19 37Q23.5 37 23.5 30", METAL, 2.4, 2))
    c.add(band("M19 37V82", METAL, 4.6))
    # knife
    c.add(o("M82 20Q89.5 26 89 46H82Z", METAL, sw=2))
    c.add(band("M84.5 46V82", METAL, 5))
    # apple
    c.add(line(50.5, 42, 52, 35.5, OL, 2.6))
    c.add(o("M50 42C44 37.5 35 40 35 50C35 60 41.5 67 46 67C48 67 49 66.2 50 66.2"
            "C51 66.2 52 67 54 67C58.5 67 65 60 65 50C65 40 56 37.5 50 42Z",
            c.vgrad(lighter(CORAL, 0.12), CORAL_DEEP)))
    c.add(o("M52 38Q57.5 31.5 63.5 34Q58.5 40.5 52 38Z", MINT, sw=1.8))
    c.add(ellipse(42, 49, 2.6, 4.6, WHITE, opacity=0.6))


@card("comicsKat", CORAL, 0.95)
def _comics(c):
    c.add(o(star_path(50, 50, 39, 28, points=12, rot=-90), WHITE, sw=2.4))
    c.add(path(star_path(50, 50, 31, 22, points=12, rot=-75), fill=YELLOW))
    c.add(group("rotate(-10 50 50)", [
        '<text x="50" y="56.5" %s font-size="17" fill="%s" stroke="%s" stroke-width="0.8" '
        'stroke-linejoin="round" text-anchor="middle">POW!</text>' % (FONT, CORAL_DEEP, CORAL_DEEP),
    ]))
    for x1, y1, x2, y2 in ((12, 20, 19, 26), (86, 18, 80, 25), (13, 84, 20, 78)):
        c.add(line(x1, y1, x2, y2, NAVY, 2.2, opacity=0.6))


@card("markenKat", VIOLET)
def _brands(c):
    c.add(band("M38 40V30Q38 21 50 21Q62 21 62 30V40", YELLOW, 4))
    c.add(o("M25 37H75L80 83.5Q80 86.5 77 86.5H23Q20 86.5 20 83.5Z",
            c.vgrad(lighter(CORAL, 0.12), CORAL)))
    c.add(path("M25 37H75L75.6 42H24.4Z", fill=CORAL_DEEP, opacity=0.6))
    c.add(circle(38, 42.5, 1.8, NAVY))
    c.add(circle(62, 42.5, 1.8, NAVY))
    # registered-like mark
    c.add(ocircle(50, 64, 13.5, WHITE))
    c.add(path("M45.2 71.5V56.5H51.2Q56.4 56.5 56.4 61.2Q56.4 65.8 51.2 65.8H45.2M50.8 65.8L56.4 71.5",
               stroke=OL, sw=2.8))
    c.add(path(sparkle_path(84, 30, 5), fill=WHITE))
    c.add(path(sparkle_path(15, 28, 3.8), fill=WHITE))


@card("koerperKat", YELLOW)
def _body(c):
    skin = SKY
    limbs = "M41 44L28 29M59 44L72 29M45 66L38.5 84M55 66L61.5 84"
    c.add(path(limbs, stroke=OL, sw=8 + SW))
    c.add(rect(37.8, 38.8, 24.4, 31.4, 10.2, OL))
    c.add(path(limbs, stroke=skin, sw=8 - SW))
    c.add(rect(39, 40, 22, 29, 9, skin))
    c.add(ocircle(50, 25, 10.5, c.vgrad(lighter(skin, 0.15), skin)))
    c.add(circle(46.3, 24, 1.6, NAVY))
    c.add(circle(53.7, 24, 1.6, NAVY))
    c.add(path("M46.5 28.5Q50 31.5 53.5 28.5", stroke=OL, sw=1.8))
    c.add(o(heart_path(50, 53, 7), CORAL, sw=1.8))
    c.add(path(sparkle_path(20, 55, 4.5), fill=WHITE))
    c.add(path(sparkle_path(81, 56, 5.5), fill=WHITE))


@card("musikerKat", MINT, 0.94)
def _musicians(c):
    # notes
    c.add(ellipse(21, 41, 4.6, 3.6, VIOLET, stroke=OL, sw=1.8))
    c.add(line(25.2, 40, 25.2, 20, OL, 2))
    c.add(path("M25.2 20Q30 22 32 28", stroke=OL, sw=2))
    c.add(ellipse(66, 80, 4.3, 3.4, CORAL, stroke=OL, sw=1.8))
    c.add(ellipse(81, 76, 4.3, 3.4, CORAL, stroke=OL, sw=1.8))
    c.add(line(70, 79, 70, 63, OL, 2))
    c.add(line(85, 75, 85, 59, OL, 2))
    c.add(path("M70 63L85 59L85 63L70 67Z", fill=NAVY, stroke=OL, sw=1.4))
    # the guitar, drawn upright and then tilted
    g = []
    body = c.vgrad(lighter(YELLOW, 0.2), ORANGE)
    g.append(rect(-3.6, -50, 7.2, 46, 1.5, WOOD_DARK, stroke=OL, sw=SW))
    g.append(circle(0, 17, 15 + SW / 2, OL))
    g.append(circle(0, -4, 11 + SW / 2, OL))
    g.append(circle(0, 17, 15 - SW / 2, body))
    g.append(circle(0, -4, 11 - SW / 2, body))
    g.append(rect(-8, 5, 16, 12, 0, body))
    g.append(circle(0, 5, 5, NAVY))
    g.append(rect(-7, 21.5, 14, 3.6, 1.5, WOOD_DARK))
    g.append(rect(-3.6, -24, 7.2, 18, 1.5, WOOD_DARK))
    for y in (-44, -38, -32, -26):
        g.append(line(-3.6, y, 3.6, y, YELLOW_LIGHT, 1))
    g.append(rect(-5.2, -61, 10.4, 13, 3, WOOD, stroke=OL, sw=2))
    for y in (-57, -52):
        g.append(circle(-7, y, 1.7, METAL, stroke=OL, sw=1))
        g.append(circle(7, y, 1.7, METAL, stroke=OL, sw=1))
    for x in (-1.6, 0, 1.6):
        g.append(line(x, -49, x, 23, WHITE, 0.6))
    c.add(group("translate(47 52) rotate(32) scale(0.82)", g))


@card("berufeKat", ORANGE, 0.92)
def _professions(c):
    # wrench behind the case
    c.add(group("rotate(40 66 36)", [
        rect(62.5, 22, 7, 36, 3.5, METAL, stroke=OL, sw=2),
        path("M63.5 10V15.5A2.5 2.5 0 0 0 68.5 15.5V10A7.5 7.5 0 1 1 63.5 10Z",
             fill=METAL, stroke=OL, sw=2),
    ]))
    # briefcase
    c.add(band("M40 46V40Q40 35.5 44.5 35.5H55.5Q60 35.5 60 40V46", WOOD_DARK, 4))
    c.add(orect(16, 45, 68, 39, 7, c.vgrad(lighter(SKY_DEEP, 0.1), SKY_DEEP)))
    c.add(line(17.5, 58, 82.5, 58, SKY_DARK, 2))
    c.add(orect(44, 53.5, 12, 9, 2.5, YELLOW, sw=2))
    c.add(rect(20, 48.5, 24, 3, 1.5, WHITE, opacity=0.3))
    # hard hat
    c.add(o("M15 40Q15 22 31 22Q47 22 47 40Z", c.vgrad(lighter(YELLOW, 0.2), YELLOW)))
    c.add(orect(11, 38.5, 41, 5.5, 2.75, YELLOW_DARK))
    c.add(orect(28, 19, 6, 21, 3, YELLOW, sw=2))


@card("namenKat", SKY)
def _names(c):
    top = "M17 45V34A8 8 0 0 1 25 26H75A8 8 0 0 1 83 34V45Z"
    items = [
        rect(17, 28, 66, 52, 8, NAVY, opacity=0.15),
        rect(17, 26, 66, 52, 8, WHITE),
        path(top, fill=c.vgrad(lighter(CORAL, 0.12), CORAL_DEEP)),
        rect(31, 30.5, 38, 4.6, 2.3, WHITE, opacity=0.95),
        rect(38, 38, 24, 3.2, 1.6, WHITE, opacity=0.7),
        path("M26 63Q29 53 32.5 58Q35 64 38 56Q41 50 43.5 58Q46 64 49 56Q52 51 55 59Q57.5 64 61 57"
             "Q63 53 65 57Q67 61 73 59", stroke=SKY_DARK, sw=2.6),
        line(25, 69, 75, 69, GREY_DARK, 1.6),
        rect(17, 26, 66, 52, 8, "none", stroke=OL, sw=SW),
        rect(43, 20.5, 14, 9, 3, METAL, stroke=OL, sw=2),
    ]
    c.add(group("rotate(-7 50 52)", items))
    c.add(path(sparkle_path(83, 83, 4.5), fill=WHITE))
    c.add(path(sparkle_path(16, 18, 4), fill=WHITE))


@card("modeKat", INDIGO)
def _fashion(c):
    # hanger
    c.add(path("M50 25V21.5Q50 14 56 14Q61.5 14 61.5 19.2", stroke=OL, sw=2.6))
    c.add(path("M50 25L21 38.5Q18.5 40 21.5 40H78.5Q81.5 40 79 38.5Z", stroke=OL, sw=2.6,
               fill="none"))
    # dress
    c.add(line(41.5, 45, 41.5, 39, OL, 2.2))
    c.add(line(58.5, 45, 58.5, 39, OL, 2.2))
    dress = c.vgrad(lighter(PINK, 0.15), CORAL_DEEP)
    c.add(o("M39 44Q50 51 61 44L58.5 58L75 80Q76.5 84 72.5 84.5Q68.5 87.5 63 85Q57 88.5 50 85.5"
            "Q43 88.5 37 85Q31.5 87.5 27.5 84.5Q23.5 84 25 80L41.5 58Z", dress))
    c.add(orect(40, 55.5, 20, 5.5, 2.75, YELLOW, sw=2))
    c.add(circle(50, 58.2, 1.8, WHITE))
    for x, y in ((40, 72), (50, 76), (60, 72), (45, 66), (55, 66)):
        c.add(circle(x, y, 1.6, WHITE, opacity=0.75))
    c.add(path(sparkle_path(19, 62, 5), fill=WHITE))
    c.add(path(sparkle_path(82, 60, 4), fill=WHITE))


@card("suessigkeitenKat", PINK)
def _sweets(c):
    # lollipop
    c.add(orect(47.5, 50, 5, 37, 2.5, WHITE, sw=2))
    cx, cy, R = 47, 34, 22
    c.add(ocircle(cx, cy, R, c.vgrad(lighter(CORAL, 0.1), CORAL_DEEP)))
    pts = []
    turns, n = 2.6, 90
    for i in range(n + 1):
        t = i / n
        a = -math.pi / 2 + t * turns * 2 * math.pi
        r = 1.5 + t * (R - 4.5)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.add(path(poly_d(pts, close=False), stroke=WHITE, sw=3.4))
    c.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(cx - 15), f(cy - 9), f(R - 5), f(R - 5),
                                             f(cx - 6), f(cy - 17)), stroke=WHITE, sw=2.6,
               opacity=0.5))
    # ribbon
    c.add(o("M50 59L42 54.5V63.5ZM50 59L58 54.5V63.5Z", MINT, sw=1.8))
    c.add(ocircle(50, 59, 2.4, MINT_DEEP, sw=1.6))
    # wrapped candy
    w = [
        path("M-9 0L-19 -7.5Q-20.5 0 -19 7.5Z", fill=YELLOW, stroke=OL, sw=2),
        path("M9 0L19 -7.5Q20.5 0 19 7.5Z", fill=YELLOW, stroke=OL, sw=2),
        ellipse(0, 0, 11, 8, VIOLET, stroke=OL, sw=2),
        path("M-4 -7.2Q-7 0 -4 7.2M3 -7.6Q0 0 3 7.6", stroke=WHITE, sw=2.2, cap="butt"),
    ]
    c.add(group("translate(71 76) rotate(-22)", w))


@card("nnvKat", GREY_VIOLET)
def _not_chosen(c):
    q = "M37.5 35Q37.5 21 51 21Q63.5 21 63.5 32.5Q63.5 40 56 44Q50.5 47 50.5 56"
    col = mix(GREY_VIOLET, VIOLET_DARK, 0.55)
    c.add(path(q, stroke=OL, sw=11 + SW, opacity=0.18))
    c.add(path(q, stroke=WHITE, sw=11))
    c.add(path(q, stroke=col, sw=6.6))
    c.add(circle(50.5, 71, 7, WHITE))
    c.add(circle(50.5, 71, 4.6, col))
    c.add(path(sparkle_path(22, 26, 5.5), fill=WHITE))
    c.add(path(sparkle_path(78, 70, 4.6), fill=WHITE))
    c.add(circle(77, 22, 2.4, WHITE, opacity=0.8))
    c.add(circle(22, 75, 2, WHITE, opacity=0.8))


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or CARDS:
        accent, fn, scale = CARDS[name]
        c = Clip(name, 280, 100)
        category_card(c, accent, fn, scale)
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(c.svg())
        print("wrote", name)


if __name__ == "__main__":
    main(sys.argv[1:])
