// Fitted texts at W = 1080: time and layouts per fit of the quick fit, with the font engines
// made anew for each fit (cold) or kept from the fit before (warm), and the step-by-step
// descent it must agree with.
#include "kit/FittedText.h"
#include "kit/Metrics.h"
#include "support/ClipFields.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct Case
{
    QString label;
    QString text;
    QSizeF field;
};

using FitFunction = qreal (*)(const QString &, const QSizeF &, qreal, qreal, Qt::Alignment, bool);

const Metrics phone = Metrics::measure(QSizeF(1080, 1920));
const qreal start = FittedText::startSize(phone, FittedText::Start::Standard);
const qreal margin = FittedText::margin(phone, FittedText::Start::Standard);

// Font engines and glyphs are dropped with the application font, as at the first fit of a
// run; the font database is read again here, outside the timing, at a size no fit uses.
void forgetFonts()
{
    QFontDatabase::removeAllApplicationFonts();
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AppFont.ttf"));
    benchmark::DoNotOptimize(FittedText::metricsAt(2000).height());
}

void fitText(benchmark::State &state, FitFunction fit, const Case &fitted, bool cold)
{
    qreal size = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            forgetFonts();
            state.ResumeTiming();
        }
        size = fit(fitted.text, fitted.field, start, margin, Qt::AlignHCenter, true);
        benchmark::DoNotOptimize(size);
    }
    state.counters["layouts_per_fit"] = FittedText::lastLayoutCount();
    state.counters["size"] = size;
    state.SetLabel(fitted.label.toStdString());
}

// The text and clip field of the test spread whose quick fit takes the most layouts.
Case worstOfTheSpread()
{
    Case worst;
    int most = -1;
    for (const ClipField &field : allClipFields()) {
        for (const QString &text : fittingTexts()) {
            FittedText::fit(text, field.size, start, margin, Qt::AlignHCenter, true);
            if (FittedText::lastLayoutCount() > most) {
                most = FittedText::lastLayoutCount();
                worst = Case{field.clip + QLatin1Char('.') + field.name + QStringLiteral(": ") + text, text, field.size};
            }
        }
    }
    return worst;
}

void registerFits()
{
    // A name in the name box of the match board, and a two-line message in the message card.
    const QList<std::pair<const char *, Case>> cases = {
        {"short_name", Case{QStringLiteral("Pepe"), QStringLiteral("Pepe"), QSizeF(262, 50)}},
        {"two_line_message", Case{QStringLiteral("two lines"), QStringLiteral("¡Ya has enviado una solicitud a este jugador!"), QSizeF(440, 190)}},
        {"spread_worst", worstOfTheSpread()},
    };
    for (const auto &[name, fitted] : cases) {
        for (const bool cold : {true, false}) {
            const std::string title = std::string("quick/") + name + (cold ? "/cold" : "/warm");
            benchmark::RegisterBenchmark(title.c_str(), fitText, &FittedText::fit, fitted, cold)->Unit(benchmark::kMicrosecond)->UseRealTime();
        }
        const std::string title = std::string("descent/") + name + "/warm";
        benchmark::RegisterBenchmark(title.c_str(), fitText, &FittedText::fitByDescent, fitted, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
    }
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerFits();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
