#include "game/DasSpiel.h"

#include "game/BuchstabeObj.h"
#include "game/CategoryObjSprite.h"
#include "game/GameOverview.h"
#include "game/core/CategoryTable.h"
#include "game/core/MatchReplies.h"
#include "game/core/OpenGameRecord.h"
#include "game/core/PendingRoundResults.h"
#include "game/core/RoundResult.h"
#include "game/menu.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/FullScreenPanel.h"
#include "kit/Layer.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "kit/TextCase.h"
#include "platform/Platform.h"

#include <QUrl>

#include <cmath>

namespace {
const QString gallowsStages[DasSpiel::misses] = {QStringLiteral("gal01"), QStringLiteral("gal02"), QStringLiteral("gal1"),
    QStringLiteral("gal2"), QStringLiteral("gal3"), QStringLiteral("gal4"), QStringLiteral("gal5"), QStringLiteral("gal6")};

// The tile size follows the longer of the two shown lines.
qreal tileDivisor(qsizetype longest)
{
    if (longest > 10)
        return 1130;
    if (longest >= 7)
        return 930;
    return 830;
}
}

DasSpiel::DasSpiel(const OpenGameRecord &record, QGraphicsItem *parent)
    : Screen(parent)
    , _record(record)
{
}

const QStringList &DasSpiel::buchstabenArr()
{
    static const QStringList letters = [] {
        QStringList keys;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            keys.append(QString(QLatin1Char(letter)));
        for (const char16_t accented : {u'\u00D1', u'\u00C1', u'\u00C9', u'\u00CD', u'\u00D3', u'\u00DA', u'\u00DC'})
            keys.append(QString(QChar(accented)));
        return keys;
    }();
    return letters;
}

QList<bool> DasSpiel::revealed() const
{
    QList<bool> shown;
    for (const ClipBitmap *tile : _letterTilesShown)
        shown.append(tile->isVisible());
    return shown;
}

void DasSpiel::buildBG()
{
    listenToBackKey([this] { backToMenu3(); });
    _allSprite = new Layer(this);
    ccSprite = new Layer(this);
    chooseRound();
}

void DasSpiel::chooseRound()
{
    for (int n = 1; n <= 4; ++n) {
        const QString digit = QString::number(n);
        if (_record.words(n).isEmpty()) {
            _aktuelleRunde = n;
            _catNo = digit;
            chooseCategory();
            return;
        }
        if (_record.ownResult(n).isEmpty()) {
            _aktuelleRunde = n;
            _categry = _record.category(n);
            woerterDB = _record.words(n).split(QLatin1Char(','));
            startWord(_categry, PendingRoundResults(platform().stores().properties).count(digit, gegner()));
            return;
        }
    }
}

void DasSpiel::startWord(const QString &key, int index)
{
    // A round whose results are all stored while its upload waits, or one with fewer words
    // than results, has nothing left to play: the screen stays empty and the back key leads out.
    // So has a word longer than any real one: its tiles would never end.
    if (index < 0 || index >= woerterDB.size() || woerterDB.at(index).size() > longestWord)
        return;
    _wort = woerterDB.at(index);
    _wordChosen = true;
    showCategoryInGame(key);
    createBuchstaben();
}

QList<int> DasSpiel::getNumbers()
{
    const int m = version() == QLatin1String("zwei") ? 22 : 15;
    _numberArr.clear();
    while (_numberArr.size() < 3) {
        int c = int(std::floor(platform().randomUnit() * m + 0.5));
        if (c == 0)
            c = 1;
        if (!_numberArr.contains(c))
            _numberArr.append(c);
    }
    return _numberArr;
}

void DasSpiel::chooseCategory()
{
    const Metrics &m = metrics();
    OverlayBuilder choice = overlays().overlay();
    // The panel lies under the screen's content: the tiles stand on it in their own layer.
    choice.panel().shown()->panel->stackBefore(_allSprite);
    const QList<int> numbers = getNumbers();
    for (int i = 0; i < numbers.size(); ++i) {
        const int number = numbers.at(i);
        const QString clipName = CategoryTable::roundClip(number, version());
        const qreal h = std::floor(Clip::ownSize(clipName).height() * m.clipScale(320));
        Clip tile = clip(clipName);
        tile.fitText(QStringLiteral("catyTxt"), CategoryTable::shownName(number), Qt::black);
        tile.centreVertically(QStringLiteral("catyTxt"));
        ClipBitmap *picture = tile.snapshot(320, nullptr);
        auto *sprite = new CategoryObjSprite(CategoryTable::nameSent(number), picture, ccSprite);
        sprite->setPos(m.W / 2.0 - picture->width() / 2.0, m.H / 2.0 - (1.5 - i) * (h + 15 * m.s));
        controls().onTap(picture, [this, sprite] { setCategory(sprite->category()); });
        choice.control(picture);
    }
    _categoryChoice = choice.shown();
}

void DasSpiel::setCategory(const QString &category)
{
    clickSound();
    ServerRequest *request = requests().gameRequest(QStringLiteral("setCat.php"));
    request->addField(QStringLiteral("gameid"), gameid());
    request->addField(QStringLiteral("cat"), category);
    request->addField(QStringLiteral("catNo"), _catNo);
    SendOptions options;
    options.onErrorDismissed = [this] { switchTo<menu>(false); };
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete(body); }, options);
}

void DasSpiel::onLoaderComplete(const QByteArray &body)
{
    // Any reply ends the choice, without a click.
    _categoryChoice->clear();
    _categoryChoice.reset();
    for (QGraphicsItem *tile : ccSprite->childItems())
        tile->hide();
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.accepted(QStringLiteral("setCat")) || !reply.firstIs(QStringLiteral("setCat"), QStringLiteral("vorhanden"), QStringLiteral("ja")))
        return;
    const QJsonObject element = reply.first(QStringLiteral("setCat"));
    // A reply without words has nothing to play: the screen stays empty rather than playing an
    // empty word and asking for the same round's category again at the next word.
    const QString words = ServerReply::text(element, QStringLiteral("words"));
    woerterDB = words.isEmpty() ? QStringList() : words.split(QLatin1Char(','));
    _categry = ServerReply::text(element, QStringLiteral("cat"));
    _aktuelleRunde = _catNo.toInt();
    startWord(_categry, 0);
}

void DasSpiel::showCategoryInGame(const QString &key)
{
    const Metrics &m = metrics();
    const int number = CategoryTable::numberOfKey(key);
    Clip tile = clip(CategoryTable::roundClip(number, version()));
    const QString name = CategoryTable::shownName(number);
    if (!name.isEmpty()) {
        tile.fitText(QStringLiteral("catyTxt"), name, Qt::black);
        tile.centreVertically(QStringLiteral("catyTxt"));
    }
    _categoryTile = controls().addBitmap(tile, 720, 15 * m.s, 15 * m.s, _allSprite);
}

void DasSpiel::createBuchstaben()
{
    const Metrics &m = metrics();
    auto *keyboard = new Layer(_allSprite);
    const QStringList &letters = buchstabenArr();
    // One size for all 33 labels, fitted on the first key.
    qreal labelSize = 0;
    qreal keyWidth = 0;
    qreal keyHeight = 0;
    for (int k = 0; k < letters.size(); ++k) {
        Clip face = clip(QStringLiteral("buchstabeSpiel"));
        if (k == 0)
            labelSize = face.fitText(QStringLiteral("buchTxt"), letters.at(k), Qt::black);
        else
            face.setText(QStringLiteral("buchTxt"), letters.at(k), Qt::black, labelSize);
        ClipBitmap *picture = face.snapshot(580, nullptr);
        keyWidth = picture->width();
        keyHeight = picture->height();
        auto *key = new BuchstabeObj(letters.at(k), picture, keyboard);
        key->setPos((k % 5) * (keyWidth + 5 * m.s), (k / 5) * (keyHeight + 5 * m.s));
        controls().onTap(picture, [this, key] { checkWord(key); });
        _keys.append(key);
    }
    const qreal width = 5 * keyWidth + 4 * 5 * m.s;
    const qreal height = 7 * keyHeight + 6 * 5 * m.s;
    _keyboardY = m.H - height - 15 * m.s;
    keyboard->setPos(m.W / 2.0 - width / 2.0, _keyboardY);
    createWord();
}

void DasSpiel::createWord()
{
    const Metrics &m = metrics();
    words = _wort.split(QLatin1Char(' '));
    const QStringList shown = words.mid(0, 2);
    qsizetype longest = 0;
    for (const QString &part : shown)
        longest = std::max(longest, part.size());
    const qreal divisor = tileDivisor(longest);

    auto *blankLayer = new Layer(_allSprite);
    auto *letterLayer = new Layer(_allSprite);
    for (int line = 0; line < shown.size(); ++line) {
        const QString &part = shown.at(line);
        for (int i = 0; i < part.size(); ++i) {
            ClipBitmap *blank = clip(QStringLiteral("emptyWord")).snapshot(divisor, blankLayer);
            Clip letter = clip(QStringLiteral("wortbSpiel"));
            letter.fitText(QStringLiteral("buchTxt"), part.at(i).toUpper(), Qt::black);
            ClipBitmap *tile = letter.snapshot(divisor, letterLayer);
            const QPointF at(i * (blank->width() + 5 * m.s), line * (blank->height() + 10 * m.s));
            blank->setPos(at);
            tile->setPos(at);
            tile->hide();
            _letterTilesShown.append(tile);
        }
    }
    _letterTiles = int(_letterTilesShown.size());
    const qreal layerHeight = blankLayer->childrenBoundingRect().bottom();
    const QPointF place(15 * m.s, _keyboardY - layerHeight - 35 * m.s);
    blankLayer->setPos(place);
    letterLayer->setPos(place);
}

void DasSpiel::checkWord(BuchstabeObj *key)
{
    if (_wortRecorded || !key->picture())
        return;
    const QString letter = key->buchst().toLower();
    const QStringList shown = words.mid(0, 2);
    int index = 0;
    bool hit = false;
    for (const QString &part : shown) {
        for (const QChar character : part) {
            // Lower-cased on both sides, no accent folded: "A" never reveals "á".
            if (QString(character).toLower() == letter) {
                ClipBitmap *tile = _letterTilesShown.at(index);
                if (!tile->isVisible()) {
                    tile->show();
                    ++_correctCount;
                }
                hit = true;
            }
            ++index;
        }
    }
    if (!hit) {
        ++_wrongCount;
        showGallows();
    }
    PendingRoundResults pending(platform().stores().properties);
    const QString round = QString::number(_aktuelleRunde);
    // A word with no tile to reveal is never won by a miss.
    if (_letterTiles > 0 && _correctCount == _letterTiles) {
        showSuccess();
        pending.record(round, gegner(), QStringLiteral("1"));
    } else if (_wrongCount >= misses) {
        showLost();
        pending.record(round, gegner(), QStringLiteral("0"));
    }
    key->removePicture();
}

void DasSpiel::showGallows()
{
    const Metrics &m = metrics();
    if (!_gallows) {
        _gallowsX = _categoryTile->x() + _categoryTile->width() + 220 * m.s;
    } else {
        // Gone at once: only the newest picture may show, even before the deferred delete.
        _gallows->discard();
    }
    _gallows = controls().addBitmap(clip(gallowsStages[std::min(_wrongCount, misses) - 1]), 980, _gallowsX, 30 * m.s, _allSprite);
    // Beneath all the other content of the screen.
    _gallows->setZValue(-1);
}

void DasSpiel::showSuccess()
{
    showResult(true);
}

void DasSpiel::showLost()
{
    showResult(false);
}

void DasSpiel::showResult(bool won)
{
    const Metrics &m = metrics();
    if (soundOn())
        platform().sounds().load(won ? QStringLiteral("sndWon") : QStringLiteral("sndLost"), this)->play();
    Clip message = clip(won ? QStringLiteral("successMsgWord") : QStringLiteral("failedMsgWord"));
    message.fitText(QStringLiteral("succMsgTxt1"), won ? QStringLiteral("¡Súper bien!") : QStringLiteral("¡Oh no!"), Qt::black);
    if (words.size() >= 2)
        message.fitText(QStringLiteral("succMsgTxt2"), upperCase(words.at(0)) + QLatin1Char(' ') + upperCase(words.at(1)), Qt::white);
    else
        message.fitText(QStringLiteral("succMsgTxt2"), upperCase(_wort), Qt::white, FittedText::Start::Standard, Qt::AlignHCenter, false);
    ClipBitmap *card = message.snapshot(620, this);
    const qreal cardTop = m.H / 2.0 - card->height() / 2.0;
    // Not dismissed: the next step clears the whole screen.
    OverlayBuilder result = overlays().overlay();
    result.panel().dropped(card, 0.7);
    ClipBitmap *nextButton = controls().addControl(clip(QStringLiteral("nextBtn")), 520, 0, 0, [this] { loadNextStep(); });
    nextButton->setPos(m.W / 2.0 - nextButton->width() / 2.0, cardTop - nextButton->height() - 15 * m.s);
    ClipBitmap *search = controls().addControl(clip(QStringLiteral("googleBtn")), 520, 0, 0, [this] { loadGoogle(); });
    search->setPos(m.W / 2.0 - search->width() / 2.0, m.H - 2 * search->height() - 30 * m.s);
    result.control(nextButton).control(search);

    _wortGooWiki = _wort;
    _wort.clear();
    _wortRecorded = true;
}

void DasSpiel::loadGoogle()
{
    clickSound();
    QUrl address = platform().settings().webSearchUrl;
    address.setPath(QStringLiteral("/search"));
    // The word goes into the query whole, every character percent-encoded as UTF-8.
    address.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(_wortGooWiki)), QUrl::StrictMode);
    platform().system().openUrl(address);
}

void DasSpiel::removeEverything()
{
    controls().stopAnsweringTaps();
    for (QGraphicsItem *child : childItems())
        child->hide();
}

void DasSpiel::loadNextStep()
{
    removeEverything();
    clickSound();
    const QString round = QString::number(_aktuelleRunde);
    const QStringList stored = PendingRoundResults(platform().stores().properties).read(round, gegner()).value_or(QStringList());
    if (stored.size() < PendingRoundResults::wordsPerRound) {
        OpenGameRecord next = _record;
        next.setCategory(_aktuelleRunde, _categry);
        next.setWords(_aktuelleRunde, woerterDB.mid(0, 3).join(QLatin1Char(',')));
        switchTo<DasSpiel>(false, next);
        return;
    }
    sendDbData(RoundResult::join(stored), round);
}

void DasSpiel::sendDbData(const QString &erg, const QString &runde)
{
    ServerRequest *request = requests().gameRequest(QStringLiteral("updateGame.php"));
    request->addField(QStringLiteral("gameid"), gameid());
    request->addField(QStringLiteral("runde"), runde);
    request->addField(QStringLiteral("erg"), erg);
    request->addField(QStringLiteral("gegner"), gegner());
    request->addField(QStringLiteral("username"), ownUserName());
    request->addField(QStringLiteral("version"), QStringLiteral("zwei"));
    MatchReplies::clearResultsWhenAccepted(request, stage(), platform().stores().properties, gegner(), &MatchReplies::roundAccepted);
    SendOptions options;
    options.onErrorDismissed = [this] { switchTo<menu>(false); };
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete2(body); }, options);
}

void DasSpiel::onLoaderComplete2(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    if (!MatchReplies::roundAccepted(body))
        return;
    switchTo<GameOverview>(false, OpenGameRecord::fromReply(reply.first(QStringLiteral("getGameStatus"))));
}

void DasSpiel::backToMenu3()
{
    if (_wordChosen && !_wortRecorded)
        PendingRoundResults(platform().stores().properties).recordLostOnLeaving(QString::number(_aktuelleRunde), gegner());
    switchTo<menu>(true);
}
