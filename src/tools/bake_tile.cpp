// Draws the background tile at build time: quibbo_bake_tile <bg.svg> <tile.argb>
#include "views/BackgroundTile.h"

#include <QGuiApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    // Set before the application object is built, since Qt picks its platform plugin there;
    // offscreen lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quibbo_bake_tile <bg.svg> <tile.argb>\n");
        return 2;
    }
    const QImage tile = BackgroundTile::draw(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    // A null tile becomes an empty array, so the check below fails before the output is opened and
    // an existing one is not truncated.
    const QByteArray baked = tile.isNull() ? QByteArray() : BackgroundTile::bake(tile);
    if (baked.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(baked) != baked.size() || !out.flush()) {
        std::fprintf(stderr, "quibbo_bake_tile: could not draw %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
