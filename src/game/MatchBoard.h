#pragma once

#include "kit/Clip.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class ClipBitmap;
class QGraphicsItem;
class Screen;

// The board of one match, as the running match and the finished match both show it: the two
// name boxes with their points, the four rounds (header over category box, both sides' word
// results beside it) and under the last round the action with its side controls. It lays its
// pieces into the screen's content, drawn once; the screens add what is their own.
class MatchBoard final
{
public:
    // The round texts of a match: both sides' results and the category key of rounds 1 to 4.
    struct Rounds
    {
        QString gegner;
        std::array<QString, 4> own;
        std::array<QString, 4> opponent;
        std::array<QString, 4> categories;

        template <class Record>
        static Rounds of(const Record &record)
        {
            Rounds rounds{record.gegner, {}, {}, {}};
            for (int n = 1; n <= 4; ++n) {
                rounds.own.at(size_t(n - 1)) = record.ownResult(n);
                rounds.opponent.at(size_t(n - 1)) = record.opponentResult(n);
                rounds.categories.at(size_t(n - 1)) = record.category(n);
            }
            return rounds;
        }
    };

    MatchBoard(Screen &screen, QGraphicsItem *content, Rounds rounds);

    // The two name boxes under the BackButton, then the four rounds one under the other.
    void layRounds();
    // The action control centred under the last round (W/750); it answers taps when `onTap` is given.
    ClipBitmap *layAction(const Clip &action, std::function<void()> onTap = {});
    enum class Side { Left, Right };
    // A control beside the action (W/950), 15 s from it and centred on it.
    ClipBitmap *layBesideAction(const Clip &control, Side side, std::function<void()> onTap);
    // setAnswers, then the two points boxes (at W/pointsDivisor) filled with the counts.
    void layAnswersAndPoints(qreal pointsDivisor);

    int meinePkt() const { return _meinePkt; }
    int gegnerPkt() const { return _gegnerPkt; }

private:
    void setAnswers();
    void placeIcons(const QString &text, bool own, int round, bool hidden);
    ClipBitmap *layPoints(int points, qreal divisor);

    Screen &_screen;
    QGraphicsItem *_content;
    Rounds _rounds;
    int _meinePkt = 0;
    int _gegnerPkt = 0;
    ClipBitmap *_ownName = nullptr;
    ClipBitmap *_opponentName = nullptr;
    ClipBitmap *_action = nullptr;
    QList<ClipBitmap *> _categoryBoxes;
    QList<qreal> _categoryHeights;
    qreal _belowRounds = 0;
};
