#pragma once

#include "kit/BackScreen.h"
#include "kit/EntryColumn.h"

#include <QPointer>

#include <optional>

class ClipBitmap;

// The settings screen: the sound and push preferences, the product's page on the social
// network, the invitation and the way to the word suggestion. Every visit builds a new one.
class SettingsClass final : public BackScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsClass)

public:
    explicit SettingsClass(QGraphicsItem *parent = nullptr);

protected:
    void buildBG() override;
    void backToMenu3() override;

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

    std::optional<EntryColumn> _column;
    QPointer<ClipBitmap> _soundToggle;
    QPointer<ClipBitmap> _pushToggle;
};
