// Time per fitted text and layouts per fit, step-by-step descent against the quick fit, at W = 1080.
#include "kit/FittedText.h"
#include "kit/Metrics.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct Case
{
    const char *text;
    QSizeF field;
};

// A name in the name box of the match board, and a two-line message in the message card.
const Case shortName{"Pepe", QSizeF(262, 50)};
const Case longMessage{"¡Ya has enviado una solicitud a este jugador!", QSizeF(440, 190)};

using FitFunction = qreal (*)(const QString &, const QSizeF &, qreal, qreal, Qt::Alignment, bool);

void fitText(benchmark::State &state, FitFunction fit, const Case &fitted)
{
    const Metrics metrics = Metrics::measure(QSizeF(1080, 1920));
    const QString text = QString::fromUtf8(fitted.text);
    const qreal start = FittedText::startSize(metrics, FittedText::Start::Standard);
    const qreal margin = FittedText::margin(metrics, FittedText::Start::Standard);
    qreal size = 0;
    for (auto _ : state) {
        size = fit(text, fitted.field, start, margin, Qt::AlignHCenter, true);
        benchmark::DoNotOptimize(size);
    }
    state.counters["layouts_per_fit"] = FittedText::lastLayoutCount();
    state.counters["size"] = size;
}

}

BENCHMARK_CAPTURE(fitText, descent_short_name, &FittedText::fitByDescent, shortName)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fitText, quick_short_name, &FittedText::fit, shortName)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fitText, descent_long_message, &FittedText::fitByDescent, longMessage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fitText, quick_long_message, &FittedText::fit, longMessage)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
