/*
 * Drives StoredRatingPrompt over fake dialogs and a fake system, and DesktopDialogs over real
 * QMessageBox windows. The prompt tests feed in launches and events, press a button by its label,
 * then read back the signals, the dialogs shown and the URLs opened. Prompts made within one test
 * share the folder, dialogs and system built in init(), so a second prompt stands for the app
 * after a restart. The dialog tests find their windows among QApplication's top-level widgets and
 * wait on the event loop for the outcome.
 */
#include "platform/desktop/DesktopDialogs.h"
#include "platform/desktop/StoredRatingPrompt.h"
#include "support/FakeDialogs.h"
#include "support/FakeSystem.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The desktop's own services: the rating prompt built on the dialogs, and the dialogs on QMessageBox.
class TestDesktopServices final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void thePromptWaitsForLaunchesAndEvents_data();
    void thePromptWaitsForLaunchesAndEvents();
    void thePromptAsksWithTheGivenTexts();
    void eachAnswerDecidesTheNextPrompt_data();
    void eachAnswerDecidesTheNextPrompt();
    void notNowAsksAgainOnceTheRemindingTimeIsOver();

    void aDialogShowsItsLabelsAndReportsTheButton_data();
    void aDialogShowsItsLabelsAndReportsTheButton();
    void closingADialogReportsNothing();
    void escapeAndTheWindowsCloseCancel_data();
    void escapeAndTheWindowsCloseCancel();

private:
    // A prompt over the fake dialogs, set up as the app sets it up, on the stores of `_folder`.
    std::unique_ptr<StoredRatingPrompt> makePrompt(int daysBeforeReminding = 1);

    // QTemporaryDir deletes its directory when destroyed, so what a prompt stored in one data row
    // cannot reach the next.
    std::unique_ptr<QTemporaryDir> _folder;
    // Outlives the prompts of a test, so its record of shown dialogs runs on across a restart.
    std::unique_ptr<FakeDialogs> _dialogs;
    std::unique_ptr<FakeSystem> _system;
};

namespace {
const QString storeId = QStringLiteral("com.quibbo.es");
const QString title = QStringLiteral("Tu evaluación");
const QString message = QStringLiteral("Daríamos saltitos de alegría si nos dieras una evaluación.");

// Counts closed dialogs too: after a "No" and a second prompt the result is 2, though only one is
// open.
int promptsShown(const FakeDialogs &dialogs)
{
    int count = 0;
    for (const FakeDialogs::Dialog &dialog : dialogs.shown()) {
        if (dialog.id == StoredRatingPrompt::dialogId)
            ++count;
    }
    return count;
}

// The prompt has had what it waits for: three launches, four significant events.
void reachThresholds(StoredRatingPrompt &prompt)
{
    // The counts must match the thresholds set in makePrompt. Launches go first, so the third one
    // still finds no events and the prompt comes up at the fourth event.
    for (int i = 0; i < 3; ++i)
        prompt.applicationLaunched();
    for (int i = 0; i < 4; ++i)
        prompt.userDidSignificantEvent();
}

// Returns the first visible box with exactly this title, or nullptr. Hidden boxes are passed over,
// so one that is closed but not yet deleted counts as gone. Dialogs open together need different
// titles to be told apart.
QMessageBox *openBox(const QString &windowTitle)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->windowTitle() == windowTitle)
            return box;
    }
    return nullptr;
}

// Searches every visible window for the exact button text. If two open dialogs share a label, the
// order of the top-level widgets decides which button is returned.
QPushButton *buttonLabelled(const QString &label)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        for (QPushButton *button : widget->findChildren<QPushButton *>()) {
            if (button->text() == label && button->isVisible())
                return button;
        }
    }
    return nullptr;
}
}

// Qt Test runs this before each data row, not once per function, so the counts start from zero
// every time. If the check of the folder fails, the test function is not run for that row.
void TestDesktopServices::init()
{
    _folder = std::make_unique<QTemporaryDir>();
    QVERIFY(_folder->isValid());
    _dialogs = std::make_unique<FakeDialogs>();
    _system = std::make_unique<FakeSystem>();
}

// Runs after a failed test as well. The prompts are locals of the test functions, so they are gone
// before the objects they were built on.
void TestDesktopServices::cleanup()
{
    _dialogs.reset();
    _system.reset();
    _folder.reset();
}

std::unique_ptr<StoredRatingPrompt> TestDesktopServices::makePrompt(int daysBeforeReminding)
{
    // The same folder is passed on each call within a test, so a later prompt finds what an
    // earlier one stored there.
    auto prompt = std::make_unique<StoredRatingPrompt>(*_dialogs, *_system, _folder->path());
    prompt->setUp();
    prompt->setLaunchesUntilPrompt(3);
    prompt->setSignificantEventsUntilPrompt(4);
    // The default of one day outlasts a test run, so a "No" stays in force; 0 lets the next event
    // ask again.
    prompt->setDaysBeforeReminding(daysBeforeReminding);
    prompt->setStore(RatingPrompt::Implementation::Android, storeId);
    prompt->setDebugMode(false);
    prompt->setTitle(title);
    prompt->setMessage(message);
    // The order is rate, decline, later: pressing these labels must emit rateChosen, declineChosen
    // and laterChosen.
    prompt->setLabels(QStringLiteral("Si"), QStringLiteral("Nunca"), QStringLiteral("No"));
    return prompt;
}

void TestDesktopServices::thePromptWaitsForLaunchesAndEvents_data()
{
    QTest::addColumn<int>("launches");
    QTest::addColumn<int>("events");
    QTest::addColumn<bool>("eventsFirst");
    QTest::addColumn<bool>("shown");
    QTest::newRow("nothing yet") << 0 << 0 << false << false;
    // Ten is far past either threshold, which shows that one count cannot stand in for the other.
    QTest::newRow("launches only") << 10 << 0 << false << false;
    QTest::newRow("events only") << 0 << 10 << false << false;
    QTest::newRow("one launch short") << 2 << 10 << false << false;
    QTest::newRow("one event short") << 10 << 3 << false << false;
    QTest::newRow("both reached at the fourth event") << 3 << 4 << false << true;
    QTest::newRow("both reached at the third launch") << 3 << 4 << true << true;
    QTest::newRow("well past both") << 8 << 9 << false << true;
}

void TestDesktopServices::thePromptWaitsForLaunchesAndEvents()
{
    QFETCH(int, launches);
    QFETCH(int, events);
    QFETCH(bool, eventsFirst);
    QFETCH(bool, shown);
    std::unique_ptr<StoredRatingPrompt> prompt = makePrompt();
    // A spy records only from its construction on, so it has to exist before the first launch or
    // event.
    QSignalSpy promptShown(prompt.get(), &RatingPrompt::promptShown);
    const auto launch = [&] {
        for (int i = 0; i < launches; ++i)
            prompt->applicationLaunched();
    };
    const auto act = [&] {
        for (int i = 0; i < events; ++i)
            prompt->userDidSignificantEvent();
    };
    // The last call completes the thresholds, so with 3 and 4 the order decides whether
    // userDidSignificantEvent or applicationLaunched has to bring up the prompt.
    if (eventsFirst) {
        act();
        launch();
    } else {
        launch();
        act();
    }
    // While the prompt is open, more launches and events ask nothing more.
    QCOMPARE(promptsShown(*_dialogs), shown ? 1 : 0);
    QCOMPARE(promptShown.count(), shown ? 1 : 0);
    QCOMPARE(_dialogs->isOpen(StoredRatingPrompt::dialogId), shown);
}

void TestDesktopServices::thePromptAsksWithTheGivenTexts()
{
    std::unique_ptr<StoredRatingPrompt> prompt = makePrompt();
    reachThresholds(*prompt);
    const std::optional<FakeDialogs::Dialog> dialog = _dialogs->dialog(StoredRatingPrompt::dialogId);
    QVERIFY(dialog);
    QCOMPARE(dialog->title, title);
    QCOMPARE(dialog->message, message);
    // "No" is the cancel button (index 0), "Si" and "Nunca" the further ones (1 and 2).
    QCOMPARE(dialog->cancelLabel, QStringLiteral("No"));
    QCOMPARE(dialog->otherLabels, QStringList({QStringLiteral("Si"), QStringLiteral("Nunca")}));
    // Asking alone must not open the store page.
    QVERIFY(_system->openedUrls().isEmpty());
}

void TestDesktopServices::eachAnswerDecidesTheNextPrompt_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("chosenSignal");
    QTest::addColumn<bool>("opensStore");
    QTest::newRow("Si") << QStringLiteral("Si") << QStringLiteral("rateChosen") << true;
    QTest::newRow("Nunca") << QStringLiteral("Nunca") << QStringLiteral("declineChosen") << false;
    // Within the reminding time, so not yet again either.
    QTest::newRow("No") << QStringLiteral("No") << QStringLiteral("laterChosen") << false;
}

void TestDesktopServices::eachAnswerDecidesTheNextPrompt()
{
    QFETCH(QString, label);
    QFETCH(QString, chosenSignal);
    QFETCH(bool, opensStore);
    {
        // The inner scope destroys this prompt before the next is made, so the answer can only
        // carry over through the stores in the folder.
        std::unique_ptr<StoredRatingPrompt> prompt = makePrompt();
        QSignalSpy rate(prompt.get(), &RatingPrompt::rateChosen);
        QSignalSpy decline(prompt.get(), &RatingPrompt::declineChosen);
        QSignalSpy later(prompt.get(), &RatingPrompt::laterChosen);
        reachThresholds(*prompt);
        QVERIFY(_dialogs->pressLabel(StoredRatingPrompt::dialogId, label));
        // Exactly one of the three signals may fire. For "Nunca" the counts are 0, 1, 0.
        QCOMPARE(rate.count(), chosenSignal == QLatin1String("rateChosen") ? 1 : 0);
        QCOMPARE(decline.count(), chosenSignal == QLatin1String("declineChosen") ? 1 : 0);
        QCOMPARE(later.count(), chosenSignal == QLatin1String("laterChosen") ? 1 : 0);
        const QList<QUrl> store = {QUrl(QStringLiteral("https://play.google.com/store/apps/details?id=") + storeId)};
        QCOMPARE(_system->openedUrls(), opensStore ? store : QList<QUrl>());

        // Either kind of call can bring up a prompt, so both are tried after the answer.
        prompt->userDidSignificantEvent();
        prompt->applicationLaunched();
        QCOMPARE(promptsShown(*_dialogs), 1);
    }
    // Nor after a restart of the app.
    std::unique_ptr<StoredRatingPrompt> restarted = makePrompt();
    // The full thresholds are reached again, so the prompt would return even if its counters had
    // started over. The total stays 1 because the fake dialogs still hold the first one.
    reachThresholds(*restarted);
    QCOMPARE(promptsShown(*_dialogs), 1);
    QCOMPARE(_system->openedUrls().size(), opensStore ? 1 : 0);
}

void TestDesktopServices::notNowAsksAgainOnceTheRemindingTimeIsOver()
{
    // With no reminding time, "No" only closes this prompt.
    std::unique_ptr<StoredRatingPrompt> prompt = makePrompt(0);
    reachThresholds(*prompt);
    QVERIFY(_dialogs->pressLabel(StoredRatingPrompt::dialogId, QStringLiteral("No")));
    QVERIFY(!_dialogs->isOpen(StoredRatingPrompt::dialogId));
    // One event is enough: "No" does not start the counts over, so the three launches and four
    // events still stand.
    prompt->userDidSignificantEvent();
    QCOMPARE(promptsShown(*_dialogs), 2);
    QVERIFY(_dialogs->isOpen(StoredRatingPrompt::dialogId));
    QVERIFY(_system->openedUrls().isEmpty());
}

void TestDesktopServices::aDialogShowsItsLabelsAndReportsTheButton_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("index");
    // The index travels as a string: "0" is the cancel button, and the further buttons count from
    // "1".
    QTest::newRow("further button") << QStringLiteral("aceptar") << QStringLiteral("1");
    QTest::newRow("cancel button") << QStringLiteral("rechazar") << QStringLiteral("0");
}

void TestDesktopServices::aDialogShowsItsLabelsAndReportsTheButton()
{
    QFETCH(QString, label);
    QFETCH(QString, index);
    DesktopDialogs dialogs;
    QVERIFY(dialogs.isAvailable());
    QVERIFY(dialogs.setUp());
    QSignalSpy closed(&dialogs, &DialogService::closedByButton);
    QSignalSpy cancelled(&dialogs, &DialogService::cancelled);
    dialogs.show(QStringLiteral("7"), QStringLiteral("Desafío"), QStringLiteral("¡Ana te ha desafiado!"), QStringLiteral("rechazar"), {QStringLiteral("aceptar")});

    QMessageBox *box = openBox(QStringLiteral("Desafío"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("¡Ana te ha desafiado!"));
    // Not modal: the game goes on under it.
    QCOMPARE(box->windowModality(), Qt::NonModal);
    // The window must be on screen before it is captured and clicked.
    QVERIFY(QTest::qWaitForWindowExposed(box));
    Screenshot::save(box, QStringLiteral("desktopservices/challenge dialog"));
    QVERIFY(buttonLabelled(QStringLiteral("aceptar")));
    QVERIFY(buttonLabelled(QStringLiteral("rechazar")));
    QCOMPARE(closed.count(), 0);

    QTest::mouseClick(buttonLabelled(label), Qt::LeftButton);
    // The report may arrive through the event loop, so the check is retried until it holds or
    // times out.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0), QVariantList({QStringLiteral("7"), index}));
    QTRY_VERIFY(!openBox(QStringLiteral("Desafío")));
    // Leaves time for a late second signal, since closing the box after the click must not add a
    // report or a cancellation.
    QTest::qWait(20);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(cancelled.count(), 0);
}

void TestDesktopServices::closingADialogReportsNothing()
{
    DesktopDialogs dialogs;
    QSignalSpy closed(&dialogs, &DialogService::closedByButton);
    QSignalSpy cancelled(&dialogs, &DialogService::cancelled);
    dialogs.show(QStringLiteral("3"), QStringLiteral("Desafío de Luis"), QStringLiteral("¡Luis te ha desafiado!"), QStringLiteral("rechazar"), {QStringLiteral("aceptar")});
    // Both dialogs are open at once under their own ids and titles, so closing "3" can be seen to
    // leave "4" alone.
    dialogs.show(QStringLiteral("4"), QStringLiteral("Desafío de Eva"), QStringLiteral("¡Eva te ha desafiado!"), QStringLiteral("rechazar"), {QStringLiteral("aceptar")});
    QVERIFY(openBox(QStringLiteral("Desafío de Luis")));
    QVERIFY(openBox(QStringLiteral("Desafío de Eva")));

    dialogs.close(QStringLiteral("3"));
    QTRY_VERIFY(!openBox(QStringLiteral("Desafío de Luis")));
    // The other dialog stays, and closing one that is not open does nothing.
    QVERIFY(openBox(QStringLiteral("Desafío de Eva")));
    // The first id has already been closed, the second was never shown.
    dialogs.close(QStringLiteral("3"));
    dialogs.close(QStringLiteral("nunca"));
    QTest::qWait(20);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(cancelled.count(), 0);

    // The one left still reports its own button.
    QPushButton *accept = nullptr;
    // Looks inside this one box, because both dialogs were given an "aceptar" button.
    for (QPushButton *button : openBox(QStringLiteral("Desafío de Eva"))->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("aceptar"))
            accept = button;
    }
    QVERIFY(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
    QTRY_COMPARE(closed.count(), 1);
    // The id is "4", so the remaining dialog kept its own id after the other was closed.
    QCOMPARE(closed.at(0), QVariantList({QStringLiteral("4"), QStringLiteral("1")}));
}

void TestDesktopServices::escapeAndTheWindowsCloseCancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape key") << true;
    QTest::newRow("window closed") << false;
}

void TestDesktopServices::escapeAndTheWindowsCloseCancel()
{
    QFETCH(bool, escape);
    DesktopDialogs dialogs;
    QSignalSpy closed(&dialogs, &DialogService::closedByButton);
    QSignalSpy cancelled(&dialogs, &DialogService::cancelled);
    dialogs.show(QStringLiteral("0"), QStringLiteral("Desafío"), QStringLiteral("¡Ana te ha desafiado!"), QStringLiteral("rechazar"), {QStringLiteral("aceptar")});
    QMessageBox *box = openBox(QStringLiteral("Desafío"));
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));

    // Leaving the dialog without a button is no answer: it must not decline the challenge.
    if (escape)
        QTest::keyClick(box, Qt::Key_Escape);
    else
        box->close();
    QTRY_VERIFY(!openBox(QStringLiteral("Desafío")));
    QTest::qWait(20);
    // QMessageBox can treat Escape or a window close as a press of its escape button, so it is
    // checked that no button "0" was reported.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(cancelled.count(), 1);
    // The signal's first argument is the dialog's id, which tells the receiver what was left
    // unanswered.
    QCOMPARE(cancelled.at(0).at(0).toString(), QStringLiteral("0"));
}

// With Qt Widgets this creates the QApplication that QMessageBox needs. The moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
