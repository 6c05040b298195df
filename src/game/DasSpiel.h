#pragma once

#include "game/RoundKeyboard.h"
#include "game/WordTiles.h"
#include "game/core/OpenGameRecord.h"
#include "kit/Screen.h"

#include <optional>

#include <QPointer>
#include <QStringList>

class BuchstabeObj;
class ClipBitmap;
class Layer;

// The round screen: picks the round to play, lets the player choose its category, plays one
// word on the 33-letter keyboard and, after the third word, uploads the round.
class DasSpiel final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DasSpiel)

public:
    static constexpr int misses = 8;
    // Far longer than any real word: a round whose word is longer has nothing to play.
    static constexpr int longestWord = 48;

    // The match as its board shows it: the rounds' categories, words and own results, the
    // opponent and the version.
    explicit DasSpiel(const OpenGameRecord &record, QGraphicsItem *parent = nullptr);

    const OpenGameRecord &record() const { return _record; }
    int aktuelleRunde() const { return _aktuelleRunde; }
    const QString &catNo() const { return _catNo; }
    const QString &categry() const { return _categry; }
    const QString &wort() const { return _wort; }
    bool wortRecorded() const { return _wortRecorded; }
    const QList<int> &numberArr() const { return _numberArr; }
    int correctCount() const { return _correctCount; }
    int wrongCount() const { return _wrongCount; }
    // The word tiles of the word in play, in word order, and whether each one is revealed.
    QList<bool> revealed() const;

    static const QStringList &buchstabenArr();

protected:
    void buildBG() override;

private:
    const QString &gameid() const { return _record.gameId; }
    const QString &gegner() const { return _record.gegner; }
    const QString &version() const { return _record.version; }

    void chooseRound();
    void chooseCategory();
    QList<int> getNumbers();
    void setCategory(const QString &category);
    void onLoaderComplete(const QByteArray &body);
    void startWord(const QString &key, int index);
    void showCategoryInGame(const QString &key);
    void createBuchstaben();
    void createWord();
    void checkWord(BuchstabeObj *key);
    void showGallows();
    void showSuccess();
    void showLost();
    void showResult(bool won);
    void loadGoogle();
    void loadNextStep();
    void sendDbData(const QString &erg, const QString &runde);
    void onLoaderComplete2(const QByteArray &body);
    void backToMenu3();
    void removeEverything();

    OpenGameRecord _record;
    int _aktuelleRunde = 0;
    QString _catNo;
    QString _categry;
    QStringList woerterDB;
    QString _wort;
    bool _wordChosen = false;
    bool _wortRecorded = false;
    QList<int> _numberArr;
    int _correctCount = 0;
    int _wrongCount = 0;
    QString _wortGooWiki;

    OverlayRef _categoryChoice;
    Layer *_allSprite = nullptr;
    Layer *ccSprite = nullptr;
    ClipBitmap *_categoryTile = nullptr;
    std::optional<RoundKeyboard> _keyboard;
    std::optional<WordTiles> _word;
    QPointer<ClipBitmap> _gallows;
    qreal _gallowsX = 0;
};
