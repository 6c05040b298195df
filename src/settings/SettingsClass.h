#pragma once

#include "kit/Screen.h"

#include <QPointer>

class ClipBitmap;

// The settings screen: the sound and push preferences, the product's page on the social
// network, the invitation and the way to the word suggestion. Every visit builds a new one.
class SettingsClass final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsClass)

public:
    explicit SettingsClass(QGraphicsItem *parent = nullptr);

protected:
    void buildBG() override;

private:
    // One entry of the column, sliding in from the right edge under the one before.
    ClipBitmap *layEntry(const Clip &face, std::function<void()> onTapped);
    // A preference is on for every stored value but "false", as its toggle shows it.
    bool isOn(const QString &key) const;
    Clip toggleFace(const QString &key) const;
    // Flips the preference, saves it at once and shows the toggle's other face in its place.
    void flip(const QString &key, QPointer<ClipBitmap> &toggle, std::function<void()> onTapped);

    void manageSound();
    void managePush();
    void onLoaderComplete(const QByteArray &body);
    void visitFunc();
    void einlFunc();
    void sendWFunc();
    void backToMenu3();

    qreal _nextY = 0;
    QPointer<ClipBitmap> _soundToggle;
    QPointer<ClipBitmap> _pushToggle;
};
