/*
 * Lists the SVG clips found in the resource folder ":/clips" and measures the text fields of each
 * on one fixed screen size. The names are read from the folder itself, so a clip added there is
 * picked up without a change here.
 */
#include "support/ClipFields.h"

#include "kit/Clip.h"

#include <QDirIterator>
#include <QFileInfo>

QStringList allClipNames()
{
    QStringList names;
    QDirIterator it(QStringLiteral(":/clips"), {QStringLiteral("*.svg")});
    // completeBaseName drops only the last suffix: "a.b.svg" becomes "a.b".
    while (it.hasNext())
        names.append(QFileInfo(it.next()).completeBaseName());
    // QDirIterator promises no order, so sorting keeps the list the same from run to run.
    names.sort();
    return names;
}

QList<ClipField> allClipFields()
{
    QList<ClipField> fields;
    for (const QString &clip : allClipNames()) {
        // One Clip serves all the fields of a name; only the size of each rectangle is kept.
        const Clip drawn(clip, Metrics::measure(QSizeF(1080, 1920)));
        for (const QString &name : Clip::fieldNames(clip))
            fields.append(ClipField{clip, name, drawn.fieldRect(name).size()});
    }
    return fields;
}

QStringList fittingTexts()
{
    return {QStringLiteral("7"), QStringLiteral("Sí"), QStringLiteral("Pepe"), QStringLiteral("Contraseña:"),
        QStringLiteral("Supercalifragilístico"), QStringLiteral("WWWWWWWWWWWWWWW"), QStringLiteral("¡Le toca a Ana!"),
        QStringLiteral("Juegos en curso"), QStringLiteral("¡Ya has enviado una solicitud a este jugador!"),
        QStringLiteral("¿Abandonar en serio? ¡Perderás 24 puntos si lo haces!"),
        QStringLiteral("No se ha podido conectar con el servidor. Comprueba tu conexión a internet e inténtalo de nuevo "
                       "más tarde, por favor.")};
}
