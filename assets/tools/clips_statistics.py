"""Clips of the statistics screen, the highscore lists and the comparison with friends."""
from make_clips import *

# ---------------------------------------------------------------- statistics: value tiles

TILE_W, TILE_H = 380, 54


def icon_badge(c, cx, cy, r, color):
    c.add(circle(cx, cy + 1.5, r, mix(color, NAVY, 0.3)))
    c.add(circle(cx, cy, r, c.vgrad(lighter(color, 0.16), color)))


def value_tile(c, n, color, icon):
    """A light card: an icon and the black label on the left, the white value on a coloured pill."""
    light_button(c, 0, 0, TILE_W, TILE_H, 18, WHITE, mix(color, WHITE, 0.35), lip_h=6)
    icon_badge(c, 24, 23, 14, color)
    icon(24, 23)
    c.field("stat%dTxt" % n, 44, 6, 168, 36)
    button(c, 218, 5, 156, 38, 13, color, mix(color, NAVY, 0.3), lip_h=4, shine=False)
    c.field("statistic%dTxt" % n, 226, 8, 140, 28)


def icon_games(c):
    def draw(cx, cy):
        # two playing cards
        c.add(rect(cx - 9, cy - 7, 11, 15, 2.5, WHITE, opacity=0.75))
        c.add(rect(cx - 3, cy - 9, 11, 15, 2.5, WHITE))
        c.add(circle(cx + 2.5, cy - 1.5, 2.4, SKY_DEEP))
    return draw


def icon_star(c):
    return lambda cx, cy: c.add(path(star_path(cx, cy + 0.5, 9, 4), fill=WHITE, stroke=WHITE, sw=1.5))


def icon_check(c):
    return lambda cx, cy: c.add(check_mark(cx, cy, 7, WHITE, 3.6))


def icon_cross(c):
    return lambda cx, cy: c.add(x_mark(cx, cy, 5.5, WHITE, 3.6))


def icon_equal(c):
    def draw(cx, cy):
        c.add(line(cx - 6.5, cy - 3.5, cx + 6.5, cy - 3.5, WHITE, 3.4))
        c.add(line(cx - 6.5, cy + 3.5, cx + 6.5, cy + 3.5, WHITE, 3.4))
    return draw


def icon_medal(c):
    def draw(cx, cy):
        c.add(path("M%s %sL%s %sL%s %s" % (f(cx - 6), f(cy - 10), f(cx), f(cy - 1), f(cx + 6), f(cy - 10)),
                   stroke=WHITE, sw=3))
        c.add(circle(cx, cy + 3, 6.5, WHITE))
        c.add(circle(cx, cy + 3, 3, YELLOW_DARK))
    return draw


# Tile n: its colour and its icon (games, points, won, lost, drawn, rank).
TILES = ((SKY_DEEP, icon_games), (YELLOW_DARK, icon_star), (MINT_DEEP, icon_check),
         (CORAL_DEEP, icon_cross), (VIOLET_DEEP, icon_equal), (SKY_DARK, icon_medal))


def register_tile(n, color, icon):
    @clip("statistic%d" % n, TILE_W, TILE_H)
    def _tile(c):
        value_tile(c, n, color, icon(c))


for number, (tile_color, tile_icon) in enumerate(TILES, start=1):
    register_tile(number, tile_color, tile_icon)


# ---------------------------------------------------------------- statistics: entries

ENTRY_W, ENTRY_H = 380, 50


def entry_tile(c, n, face, edge, icon):
    """A pale button with an icon on the left and an arrow on the right; black text."""
    light_button(c, 0, 0, ENTRY_W, ENTRY_H, 18, face, edge, lip_h=7)
    icon()
    c.add(path("M%s %sL%s %sL%s %s" % (f(351), f(14), f(361), f(21.5), f(351), f(29)), stroke=edge, sw=4))
    c.field("stat%dTxt" % n, 50, 5, 290, 34)


def trophy(c, cx, cy, color):
    c.add(path("M%s %sH%sV%sA%s %s 0 0 1 %s %sZ" % (f(cx - 9), f(cy - 10), f(cx + 9), f(cy - 3), f(9), f(9), f(cx - 9), f(cy - 3)),
               fill=color))
    c.add(path("M%s %sQ%s %s %s %s" % (f(cx - 9), f(cy - 7), f(cx - 15), f(cy - 6), f(cx - 9), f(cy + 1)), stroke=color, sw=2.6))
    c.add(path("M%s %sQ%s %s %s %s" % (f(cx + 9), f(cy - 7), f(cx + 15), f(cy - 6), f(cx + 9), f(cy + 1)), stroke=color, sw=2.6))
    c.add(rect(cx - 2, cy + 5, 4, 5, 0, color))
    c.add(rect(cx - 7, cy + 9, 14, 4, 2, color))


@clip("statistic7", ENTRY_W, ENTRY_H)
def _stat7(c):
    entry_tile(c, 7, YELLOW_LIGHT, YELLOW_DARK, lambda: trophy(c, 27, 21, YELLOW_DARK))


@clip("statistic8", ENTRY_W, ENTRY_H)
def _stat8(c):
    entry_tile(c, 8, SKY_LIGHT, SKY, lambda: people(c, 12, 7, 28, SKY_DEEP))


@clip("statistic10", ENTRY_W, ENTRY_H)
def _stat10(c):
    entry_tile(c, 10, MINT_LIGHT, MINT, lambda: bar_chart(c, 14, 8, 24, MINT_DEEP))


@clip("statistic9", ENTRY_W, ENTRY_H)
def _stat9(c):
    def scales():
        c.add(line(27, 7, 27, 33, VIOLET_DEEP, 3))
        c.add(line(15, 12, 39, 12, VIOLET_DEEP, 3))
        c.add(path("M10 23Q15 28 20 23L15 13Z", fill=VIOLET_DEEP, stroke=VIOLET_DEEP, sw=1.5))
        c.add(path("M34 23Q39 28 44 23L39 13Z", fill=VIOLET_DEEP, stroke=VIOLET_DEEP, sw=1.5))
        c.add(rect(20, 32, 14, 4, 2, VIOLET_DEEP))
    entry_tile(c, 9, VIOLET_LIGHT, VIOLET, scales)


# ---------------------------------------------------------------- comparison: header and cells
#
# A row of the comparison at W/720: the name cell 15 s into the row block, 55 s, then won,
# drawn and lost, 15 s apart; the block is centred on the width its cells span. The header at
# W/820 is centred too and reaches PAD beyond that span on both sides, so each label's field
# stands exactly over its column (s = W/1080, so these hold at every screen width).

CELL_DIV, HEADER_DIV = 720.0, 820.0
NAME_W, COUNT_W, CELL_H = 230, 120, 60
PAD = 30


def cell_px(units):
    return units * 1080.0 / CELL_DIV


def header_units(px):
    return px * HEADER_DIV / 1080.0


SPAN_PX = cell_px(NAME_W) + 55 + 3 * cell_px(COUNT_W) + 2 * 15
HEADER_W, HEADER_H = header_units(SPAN_PX + 2 * PAD), 70


def column_left(i):
    """Left edge of count column i (0 won, 1 drawn, 2 lost) in header units."""
    return header_units(PAD + 15 + cell_px(NAME_W) + 55 + i * (cell_px(COUNT_W) + 15))


COLUMNS = ((MINT_DEEP, MINT_LIGHT, "dInfo3"), (VIOLET_DEEP, VIOLET_LIGHT, "dInfo2"), (CORAL_DEEP, CORAL_LIGHT, "dInfo1"))


@clip("detailInfo", int(round(HEADER_W)), HEADER_H)
def _detail_info(c):
    w = c.w
    c.add(rect(0, 5, w, HEADER_H - 5, 18, NAVY, opacity=0.14))
    c.add(rect(0, 0, w, HEADER_H - 5, 18, c.vgrad(WHITE, "#F2F7FD"), stroke=GREY, sw=1.5))
    people(c, 40, 10, 36, SKY_DEEP)
    c.add(path(sparkle_path(90, 18, 5), fill=YELLOW))
    c.add(path(sparkle_path(102, 38, 3.5), fill=CORAL))
    cw = header_units(cell_px(COUNT_W))
    for i, (deep, pale, field) in enumerate(COLUMNS):
        x = column_left(i)
        c.add(rect(x, 6, cw, HEADER_H - 17, 12, pale, stroke=deep, sw=2))
        c.add(rect(x + cw / 2 - 10, HEADER_H - 11, 20, 4, 2, deep))
        # As high as the label's line, so the text stands in the middle of its pill.
        c.field(field, x + 4, 17, cw - 8, 32)


@clip("vglName", NAME_W, CELL_H)
def _vgl_name(c):
    c.add(rect(0, 5, NAME_W, CELL_H - 5, 16, SKY, opacity=0.35))
    c.add(rect(1, 1, NAME_W - 2, CELL_H - 7, 15, c.vgrad(WHITE, "#EEF6FE"), stroke="#9FD1F7", sw=2))
    c.add(rect(6, 12, 4, CELL_H - 30, 2, SKY, opacity=0.6))
    c.field("vglNameTxt", 16, 8, NAME_W - 28, CELL_H - 20)


def count_cell(c, field, face, lip):
    button(c, 0, 0, COUNT_W, CELL_H, 16, face, lip, lip_h=6, shine=False)
    c.field(field, 8, 9, COUNT_W - 16, CELL_H - 22)


@clip("vglWonTxt", COUNT_W, CELL_H)
def _vgl_won(c):
    count_cell(c, "vglWTxt", MINT_DEEP, MINT_DARK)


@clip("vglDrawTxt", COUNT_W, CELL_H)
def _vgl_draw(c):
    count_cell(c, "vglDTxt", VIOLET_DEEP, VIOLET_DARK)


@clip("vglLostTxt", COUNT_W, CELL_H)
def _vgl_lost(c):
    count_cell(c, "vglLTxt", CORAL_DEEP, CORAL_DARK)
