/*
 * Derives damaged or oversized replies from one good reply, the same ones for the same seed and
 * index. The index chooses the kind of damage and, with the seed, starts the random generator.
 * Kinds that change the structure parse the good reply, send it through rewrite with their own
 * change function and serialise it with compact; the others cut or spoil the raw bytes, or make a
 * body from nothing.
 */
#include "support/ReplyFuzzer.h"

#include "kit/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <functional>

namespace {

// The order must match kindNames, and KindCount must stay last, as it sizes that array and divides
// the index. Adding a kind changes which case an index stands for.
enum Kind { Cut, WrongType, MissingKeys, EmptyArrays, HugeArrays, LongString, DeepNesting, BadUtf8, Html, Empty, Noise, Mixed, LongValue, KindCount };

const char *kindNames[KindCount] = {"cut", "wrong type", "missing keys", "empty arrays", "huge arrays", "long string", "deep nesting",
    "bad utf-8", "html", "empty", "noise", "mixed", "long value"};

QJsonValue randomValue(QRandomGenerator &random)
{
    switch (random.bounded(8)) {
    case 0:
        return QJsonValue(random.bounded(2000000) - 1000000);
    case 1:
        return QJsonValue(random.bounded(2) == 0);
    case 2:
        return QJsonValue(QJsonValue::Null);
    case 3:
        return QJsonArray{1, QStringLiteral("x"), QJsonArray()};
    case 4:
        return QJsonObject{{QStringLiteral("k"), 1}};
    case 5:
        // Up to 4999 commas: a list of nothing but empty entries for code that splits at commas.
        return QString(random.bounded(5000), QLatin1Char(','));
    case 6:
        return QString();
    default:
        // A finite number far beyond the range of the integer types.
        return QJsonValue(1e300);
    }
}

// Walks every value of the document and lets `change` replace it.
QJsonValue rewrite(const QJsonValue &value, const std::function<QJsonValue(const QJsonValue &)> &change);
QByteArray compact(const QJsonValue &value);

int nonEmptyArrays(const QJsonValue &good)
{
    int arrays = 0;
    // Used only to visit the values: each is returned unchanged and the result is dropped.
    rewrite(good, [&arrays](const QJsonValue &v) {
        if (v.isArray() && !v.toArray().isEmpty())
            ++arrays;
        return v;
    });
    return arrays;
}

// Every non-empty array, or only the `target`-th one in walk order, grown to `copies` entries
// by repeating its own.
QByteArray grownArrays(const QJsonValue &good, int copies, int target)
{
    int seen = 0;
    return compact(rewrite(good, [copies, target, &seen](const QJsonValue &v) {
        if (!v.isArray() || v.toArray().isEmpty())
            return v;
        // Only non-empty arrays are numbered, and only when a target is given. With -1 they all
        // grow, inner ones first, so nested arrays multiply.
        if (target >= 0 && seen++ != target)
            return v;
        QJsonArray longer;
        const QJsonArray array = v.toArray();
        // [1,2] grown to 5 copies becomes [1,2,1,2,1].
        for (int i = 0; i < copies; ++i)
            longer.append(array.at(i % array.size()));
        return QJsonValue(longer);
    }));
}

// Walks every value of the document and lets `change` replace it.
QJsonValue rewrite(const QJsonValue &value, const std::function<QJsonValue(const QJsonValue &)> &change)
{
    // Children are rewritten before their container, so `change` sees a container with its new
    // content, and what it returns is not walked again.
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = rewrite(it.value(), change);
        return change(object);
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = rewrite(array.at(i), change);
        return change(array);
    }
    return change(value);
}

QByteArray compact(const QJsonValue &value)
{
    // A root that is neither object nor array is written as [], since toArray() gives an empty
    // array for it.
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact) : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

}

ReplyFuzzer::ReplyFuzzer(const QByteArray &goodReply, quint32 seed)
    : _good(goodReply)
    , _seed(seed)
{
}

int ReplyFuzzer::caseCount(int normalRun)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUIBBO_FUZZ_CASES", &ok);
    // An unset, non-numeric, zero or negative value falls back to normalRun.
    return ok && asked > 0 ? asked : normalRun;
}

QByteArray ReplyFuzzer::body(int index, QString *what)
{
    // Each index gets its own generator, so one case can be repeated without running those before
    // it. Index 15 gives kind 15 % 13 = 2, named "missing keys #15".
    QRandomGenerator random(_seed * 7919u + quint32(index));
    const int kind = index % KindCount;
    if (what)
        *what = QString::fromLatin1(kindNames[kind]) + QStringLiteral(" #") + QString::number(index);
    // A good reply that is not a JSON object becomes an empty one here, leaving the structural
    // kinds nothing to change.
    const QJsonValue good = QJsonDocument::fromJson(_good).object();
    const auto some = [&random](int percent) { return int(random.bounded(100)) < percent; };
    switch (kind) {
    case Cut:
        // The length is 0 to size - 1, so the cut always drops at least one byte of a non-empty
        // reply; qMax keeps the bound positive for an empty one.
        return _good.left(random.bounded(qMax<qsizetype>(1, _good.size())));
    case WrongType:
        return compact(rewrite(good, [&](const QJsonValue &v) { return some(25) ? randomValue(random) : v; }));
    case MissingKeys:
        return compact(rewrite(good, [&](const QJsonValue &v) {
            if (!v.isObject())
                return v;
            QJsonObject object = v.toObject();
            // keys() returns a separate list, so removing from the object does not disturb the
            // loop.
            for (const QString &key : object.keys()) {
                if (some(35))
                    object.remove(key);
            }
            return QJsonValue(object);
        }));
    case EmptyArrays:
        return compact(rewrite(good, [](const QJsonValue &v) { return v.isArray() ? QJsonValue(QJsonArray()) : v; }));
    case HugeArrays: {
        const int copies = 300 + int(random.bounded(1200));
        // Index 4 is round 0 and grows all arrays; index 17 is round 1 and grows array 0; index 43
        // is round 3 and grows array 1, if there are two.
        const int round = index / KindCount;
        if (round % 2 == 0)
            return grownArrays(good, copies, -1);
        // Every other round grows one array only, in turn, and stays under the reply cap, so
        // that long lists reach the screens and their row bounds, not only the size check.
        const int target = (round / 2) % qMax(1, nonEmptyArrays(good));
        int fits = copies;
        // Binary search for the largest count whose serialised reply still fits, relying on the
        // size growing with the count.
        for (int low = 1, high = copies; low <= high;) {
            const int middle = (low + high) / 2;
            if (grownArrays(good, middle, target).size() <= Settings::maxReplyBytes) {
                fits = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return grownArrays(good, fits, target);
    }
    case LongString: {
        const QString filler = random.bounded(2) ? QString(100000, QLatin1Char('a')) : QString(100000, QLatin1Char(','));
        return compact(rewrite(good, [&](const QJsonValue &v) { return v.isString() && some(30) ? QJsonValue(filler) : v; }));
    }
    case DeepNesting: {
        const int depth = 100 + int(random.bounded(5000));
        // Between 100 and 5099 levels; a depth of 3 would give [[[]]].
        return QByteArray(depth, '[') + QByteArray(depth, ']');
    }
    case BadUtf8: {
        QByteArray body = _good;
        // The bytes ff and fe occur nowhere in valid UTF-8. Each position is drawn from the body
        // as already lengthened.
        for (int n = 0; n < 5; ++n)
            body.insert(random.bounded(qMax<qsizetype>(1, body.size())), "\xff\xfe\xc3");
        return body;
    }
    case Html:
        return QByteArrayLiteral("<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>");
    case Empty:
        return QByteArray();
    case Noise: {
        QByteArray body(int(random.bounded(4000)), Qt::Uninitialized);
        for (char &byte : body)
            byte = char(random.bounded(256));
        return body;
    }
    case LongValue: {
        // The good reply whole but for one value, at a random place, grown to fill the body
        // up to just under the reply cap: wide characters, plain letters or digits.
        int values = 0;
        // Counts only the values that are neither array nor object; withValue numbers them in the
        // same walk order, so `target` means the same value in both.
        rewrite(good, [&values](const QJsonValue &v) {
            values += v.isArray() || v.isObject() ? 0 : 1;
            return v;
        });
        const int target = int(random.bounded(qMax(1, values)));
        const QString pieces[] = {QStringLiteral("ñ😀"), QStringLiteral("a"), QStringLiteral("7")};
        const QString piece = pieces[random.bounded(3)];
        const auto withValue = [&](const QString &value) {
            int seen = 0;
            return compact(rewrite(good, [&](const QJsonValue &v) {
                if (v.isArray() || v.isObject())
                    return v;
                return seen++ == target ? QJsonValue(value) : v;
            }));
        };
        // Measured with the value empty, so the room is what the rest of the reply leaves under
        // the cap, less 0 to 63 bytes.
        const qsizetype room = Settings::maxReplyBytes - withValue(QString()).size() - qsizetype(random.bounded(64));
        // Divided by the UTF-8 size, not the character count: the wide piece takes 6 bytes, so a
        // room of 100 holds 16 of them, 96 bytes.
        return withValue(piece.repeated(qMax<qsizetype>(0, room / piece.toUtf8().size())));
    }
    default:
        // The Mixed kind: each value has a 15 percent chance of being replaced, and an array that
        // escapes that has a 30 percent chance of being emptied.
        return compact(rewrite(good, [&](const QJsonValue &v) {
            if (some(15))
                return randomValue(random);
            if (v.isArray() && some(30))
                return QJsonValue(QJsonArray());
            return v;
        }));
    }
}
