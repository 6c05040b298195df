#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

// Broken replies made from a good one, the same for the same seed: cut-off JSON, values of the
// wrong type, missing keys, empty and huge arrays, long strings, one value near the reply cap,
// deep nesting, bad UTF-8, an HTML page, an empty body. The count comes from QUIBBO_FUZZ_CASES (a long run sets it high).
class ReplyFuzzer final
{
public:
    ReplyFuzzer(const QByteArray &goodReply, quint32 seed);

    static int caseCount(int normalRun = 200);
    // The body of case `index`, and what was done to it (for failure messages).
    QByteArray body(int index, QString *what = nullptr);

private:
    QByteArray _good;
    quint32 _seed;
};
