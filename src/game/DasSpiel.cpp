/*
 * Plays one word of a hangman round. chooseRound finds the round to play from the record: it
 * either offers three categories and gets the words from the server, or resumes at the word after
 * the stored results. Taps on the keyboard run through checkWord, which reveals tiles or adds to
 * the gallows and stores the result once the word ends. loadNextStep then opens a fresh screen for
 * the next word, or uploads the round when its results are complete. _wordChosen and _wortRecorded
 * mark the span in which leaving counts as a loss.
 */
#include "game/DasSpiel.h"

#include "game/BuchstabeObj.h"
#include "game/CategoryObjSprite.h"
#include "game/RoundKeyboard.h"
#include "game/RoundUpload.h"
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
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "kit/TextCase.h"
#include "platform/Platform.h"

#include <QUrl>

#include <cmath>

namespace {
// Indexed by the miss count minus one: the first miss shows gal01, the third gal1 and the eighth
// gal6. The list must stay as long as misses, or the last ones would name an empty clip.
const QString gallowsStages[DasSpiel::misses] = {QStringLiteral("gal01"), QStringLiteral("gal02"), QStringLiteral("gal1"),
    QStringLiteral("gal2"), QStringLiteral("gal3"), QStringLiteral("gal4"), QStringLiteral("gal5"), QStringLiteral("gal6")};

// The round's layout: clips at W / divisor, gaps in s, the result's drop in seconds.
constexpr qreal categoryChoiceDivisor = 320;
constexpr qreal categoryTileDivisor = 720;
constexpr qreal gallowsDivisor = 980;
// The gallows stand this far right of the category tile and this far under the top edge.
constexpr qreal gallowsGap = 220;
constexpr qreal gallowsTop = 30;
// The result card and its two buttons; the search button stands its height and this far above
// the bottom edge.
constexpr qreal resultCardDivisor = 620;
constexpr qreal resultDropSeconds = 0.7;
constexpr qreal resultButtonDivisor = 520;
constexpr qreal searchBottomGap = 30;
}

DasSpiel::DasSpiel(const OpenGameRecord &record, QGraphicsItem *parent)
    : Screen(parent)
    , _record(record)
{
}

const QStringList &DasSpiel::buchstabenArr()
{
    return RoundKeyboard::letters();
}

QList<bool> DasSpiel::revealed() const
{
    return _word ? _word->revealed() : QList<bool>();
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
    // Takes the first round with something left to do. Without words it still needs a category;
    // with words but no own result it is played on. With round 1 finished and round 2 holding
    // words and one stored result, the loop stops at 2 and starts at index 1, the second word. If
    // the four rounds have own results, nothing starts.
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
    // From here on backToMenu3 records a loss; the early return above leaves the flag unset, so
    // leaving an empty screen costs nothing.
    _wordChosen = true;
    showCategoryInGame(key);
    createBuchstaben();
}

QList<int> DasSpiel::getNumbers()
{
    const int m = version() == QLatin1String("zwei") ? 22 : 15;
    _numberArr.clear();
    while (_numberArr.size() < 3) {
        // With m = 15, a unit value of 0.5 gives floor(8.0) = 8 and one of 0.02 gives floor(0.8) =
        // 0, which is raised to 1. A number already drawn is drawn again, so the three differ.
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
        const qreal h = std::floor(Clip::ownSize(clipName).height() * m.clipScale(categoryChoiceDivisor));
        Clip tile = clip(clipName);
        tile.fitText(QStringLiteral("catyTxt"), CategoryTable::shownName(number), Qt::black);
        tile.centreVertically(QStringLiteral("catyTxt"));
        ClipBitmap *picture = tile.snapshot(categoryChoiceDivisor, nullptr);
        // The sprite carries the name for the server, while the picture shows shownName;
        // setCategory sends the former.
        auto *sprite = new CategoryObjSprite(CategoryTable::nameSent(number), picture, ccSprite);
        // Three slots of tile height plus gap, centred on the screen: with h = 80 and a gap of 20
        // the tops lie 150 and 50 above the middle and 50 below it.
        sprite->setPos(m.W / 2.0 - picture->width() / 2.0, m.H / 2.0 - (1.5 - i) * (h + Layout::gap * m.s));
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
    options.onErrorDismissed = [this] { screenSwitch(Screens::menu(), false); };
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
    // Splitting an empty string yields one empty word, not an empty list, hence the test; with the
    // empty list startWord returns at its size check.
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
    _categoryTile = controls().addBitmap(tile, categoryTileDivisor, Layout::gap * m.s, Layout::gap * m.s, _allSprite);
}

void DasSpiel::createBuchstaben()
{
    // The keyboard comes first because createWord needs its top edge to place the tiles.
    _keyboard.emplace(*this, _allSprite, [this](BuchstabeObj *key) { checkWord(key); });
    createWord();
}

void DasSpiel::createWord()
{
    _word.emplace(*this, _allSprite, _wort, _keyboard->top());
}

void DasSpiel::checkWord(BuchstabeObj *key)
{
    // Taps are ignored after the word has ended, and on a key whose picture is gone because it was
    // tried before.
    if (_wortRecorded || !key->picture())
        return;
    // A false return is a miss. _correctCount runs on across taps and is compared with the number
    // of tiles below, so a letter that stands twice must count twice.
    if (!_word->reveal(key->buchst().toLower(), &_correctCount)) {
        ++_wrongCount;
        showGallows();
    }
    PendingRoundResults pending(platform().stores().properties);
    const QString round = QString::number(_aktuelleRunde);
    // A word with no tile to reveal is never won by a miss.
    if (_word->tiles() > 0 && _correctCount == _word->tiles()) {
        showSuccess();
        // Written as soon as the word ends, not when the next button is tapped, so leaving at the
        // result card keeps it. The number of stored results is also the index of the next word.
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
        // Fixed at the first miss, so later pictures replace the earlier one at the same left
        // edge.
        _gallowsX = _categoryTile->x() + _categoryTile->width() + gallowsGap * m.s;
    } else {
        // Gone at once: only the newest picture may show, even before the deferred delete.
        _gallows->discard();
    }
    _gallows = controls().addBitmap(clip(gallowsStages[std::min(_wrongCount, misses) - 1]), gallowsDivisor, _gallowsX, gallowsTop * m.s, _allSprite);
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
    const QStringList &words = _word->parts();
    // A word of two or more parts shows the first two with a space between; a single one goes in
    // whole, with other fitting options.
    if (words.size() >= 2)
        message.fitText(QStringLiteral("succMsgTxt2"), upperCase(words.at(0)) + QLatin1Char(' ') + upperCase(words.at(1)), Qt::white);
    else
        message.fitText(QStringLiteral("succMsgTxt2"), upperCase(_wort), Qt::white, FittedText::Start::Standard, Qt::AlignHCenter, false);
    ClipBitmap *card = message.snapshot(resultCardDivisor, this);
    const qreal cardTop = m.H / 2.0 - card->height() / 2.0;
    // Not dismissed: the next step clears the whole screen.
    OverlayBuilder result = overlays().overlay();
    result.panel().dropped(card, resultDropSeconds);
    ClipBitmap *nextButton = controls().addControl(clip(QStringLiteral("nextBtn")), resultButtonDivisor, 0, 0, [this] { loadNextStep(); });
    nextButton->setPos(m.W / 2.0 - nextButton->width() / 2.0, cardTop - nextButton->height() - Layout::gap * m.s);
    ClipBitmap *search = controls().addControl(clip(QStringLiteral("googleBtn")), resultButtonDivisor, 0, 0, [this] { loadGoogle(); });
    search->setPos(m.W / 2.0 - search->width() / 2.0, m.H - 2 * search->height() - searchBottomGap * m.s);
    result.control(nextButton).control(search);

    // The search button still needs the word, so it moves to _wortGooWiki before _wort is cleared.
    // _wortRecorded then stops further keys and keeps backToMenu3 from adding a loss to a finished
    // word.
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
    // The children are hidden rather than deleted, so the objects stay valid while loadNextStep
    // goes on.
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
        // The copied record carries category and words, so the new screen's chooseRound finds the
        // round with words and resumes it: after one stored result it starts at index 1. At most
        // three words are passed on.
        OpenGameRecord next = _record;
        next.setCategory(_aktuelleRunde, _categry);
        next.setWords(_aktuelleRunde, woerterDB.mid(0, 3).join(QLatin1Char(',')));
        screenSwitch(Screens::dasSpiel(next), false);
        return;
    }
    sendDbData(RoundResult::join(stored), round);
}

void DasSpiel::sendDbData(const QString &erg, const QString &runde)
{
    ServerRequest *request = RoundUpload::request(*this, _record, runde, erg, RoundUpload::From::RoundScreen);
    SendOptions options;
    // Dismissing the error leads to the menu, since removeEverything has already hidden this
    // screen's content.
    options.onErrorDismissed = [this] { screenSwitch(Screens::menu(), false); };
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete2(body); }, options);
}

void DasSpiel::onLoaderComplete2(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    if (!MatchReplies::roundAccepted(body))
        return;
    if (const std::optional<OpenGameRecord> record = OpenGameRecord::fromReply(reply.first(QStringLiteral("getGameStatus"))))
        screenSwitch(Screens::gameOverview(*record), false);
}

void DasSpiel::backToMenu3()
{
    // Leaving in the middle of a word stores a loss. Without it the number of stored results would
    // not grow, and chooseRound would start the same word again.
    if (_wordChosen && !_wortRecorded)
        PendingRoundResults(platform().stores().properties).recordLostOnLeaving(QString::number(_aktuelleRunde), gegner());
    screenSwitch(Screens::menu(), true);
}
