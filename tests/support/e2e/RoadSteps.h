#pragma once

#include <QRegularExpression>
#include <QTest>

// The steps of one road through the app are test functions that run in order, each on the
// state the step before left: once one fails, the later ones are skipped rather than failing
// for it. Each step also fails on a second animation clock installed beside the first, which
// would leave the app's animations on real time.
//
//   void init() { if (!_steps.begin()) QSKIP("an earlier step of the road failed"); }
//   void cleanup() { _steps.end(); }
class RoadSteps final
{
public:
    // False when an earlier step failed.
    bool begin() const
    {
        if (_broken)
            return false;
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QUnifiedTimer: ")));
        return true;
    }
    void end() { _broken = _broken || QTest::currentTestFailed(); }

private:
    bool _broken = false;
};
