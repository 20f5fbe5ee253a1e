// The visual programming window and its terminal dialog: terminal buttons and wire
// shapes with hints from program memory, the dialog and the search it leads to, the
// topic buttons, the family's diagram alone (also after a command of the window switched
// the family), the commands it asks the main window for and the OLN button.

#include "EditingFixture.h"
#include "ScriptedPrompter.h"
#include "editing/EditingEvents.h"
#include "editing/TerminalDialog.h"
#include "editing/VisualWindow.h"
#include "link/PortControl.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using testing::param;
using testing::selectDrive;

namespace {

// Runs `step` on the terminal dialog once it is shown modally.
void whenDialogShown(std::function<void(TDlg1&)> step)
{
    // The step is queued with singleShot(0) so that it runs inside the modal dialog's event loop,
    // which the following click starts and blocks in. It must therefore be set up before the
    // click. A failed QVERIFY here only leaves the lambda, so callers check a flag of their own to
    // know the step ran.
    QTimer::singleShot(0, [step] {
        auto* d = qobject_cast<TDlg1*>(QApplication::activeModalWidget());
        QVERIFY(d);
        step(*d);
    });
}

// Gives the second argument to selectDrive: 101 for WEZ6600, 0 otherwise, the same pair the text
// tests use.
int sizeOf(int family)
{
    return family == FAMILY_WEZ6600 ? 101 : 0;
}

}  // namespace

class TestVisualWindow : public QObject {
    Q_OBJECT

private:
    // A new prompter is made before each test and dropped after the window in cleanup.
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<TVisu> window;

    // Selects the drive before building a new window, so the window reads that family's memory. It
    // makes the window active so that key clicks such as Escape reach it.
    TVisu& shown(int family)
    {
        // QVERIFY returns from the function it is in, and shown returns a reference. Wrapping the
        // macro in a void lambda lets it compile, but a failed selection does not stop shown.
        [&] { QVERIFY(selectDrive(family, sizeOf(family))); }();
        window = std::make_unique<TVisu>();
        window->show();
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    // Assumes component finds a widget with that name; the tooltip is what the window shows as the
    // hint.
    QString hintOf(const QString& component) const { return window->component(component)->toolTip(); }

    // WEZ6600 owns page 1 and every other family owns page 0, so 1 - own is the other page. The
    // own page must be current and visible, and the other page hidden.
    bool showsOnly(int family) const
    {
        QTabWidget* pages = window->pages();
        const int own = family == FAMILY_WEZ6600 ? 1 : 0;
        return pages->currentIndex() == own && pages->isTabVisible(own) &&
               !pages->isTabVisible(1 - own);
    }

private slots:
    void init()
    {
        prompter = std::make_unique<testing::ScriptedPrompter>();
        // Each test starts offline, which onlineButtonFollowsTheLink relies on when it expects
        // "OFFLINE" first.
        PORT_ONLINE = false;
    }

    void cleanup()
    {
        // The window is destroyed before the prompter, the reverse of their creation.
        window.reset();
        prompter.reset();
    }

    void hintsFromProgramMemory()
    {
        shown(FAMILY_JOV6600);
        QCOMPARE(hintOf("DI3"), QStringLiteral("Digital Input Terminal DI3: 05: Preset Speed 1"));
        // A wire shape of JOV6600 repeats the hint of its terminal button.
        QCOMPARE(hintOf("DI3W"), hintOf("DI3"));
        QCOMPARE(hintOf("COM1W"), QStringLiteral("Common for DI1-DI6, AI1, AI2 and AO+"));
        QVERIFY(hintOf("RO1").endsWith(QStringLiteral(" Normally Closed")));
        QVERIFY(hintOf("DO1").startsWith(QStringLiteral("Digital Output Terminal 1 (DO1-DCM): ")));
        QCOMPARE(hintOf("DOCW"), hintOf("DO1"));

        // The old window is dropped first, so that the second window is built after the WEZ6600
        // selection.
        window.reset();
        shown(FAMILY_WEZ6600);
        QCOMPARE(hintOf("D3"), QStringLiteral("Digital Input Terminal D3: 06: Reset"));
        QCOMPARE(hintOf("D3W"), QString());  // the WEZ6600 wire shapes carry no hint
    }

    void terminalDialog_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("component");  // a terminal button or a wire shape
        QTest::addColumn<bool>("change");        // leave by "&Change setting ", else "&Close"
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("programmedFor");
        QTest::addColumn<bool>("changeOffered");
        QTest::addColumn<QStringList>("searches");

        // "&Change setting " on DO1 asks for exactly one search, for its designation "40.03".
        // Closing the dialog in the next row asks for none.
        QTest::newRow("DO1, change setting")
            << FAMILY_JOV6600 << "DO1" << true << "Terminal DO1 Digital Output"
            << "40.03= 02: Inverter operating state" << true << QStringList{"40.03"};
        QTest::newRow("DO1, close") << FAMILY_JOV6600 << "DO1" << false << "Terminal DO1 Digital Output"
                                    << "40.03= 02: Inverter operating state" << true << QStringList{};
        // DI3 searches for the terminal name "DI3" rather than its parameter.
        QTest::newRow("DI3 by its wire") << FAMILY_JOV6600 << "DI3W" << true << "Digital Input DI3"
                                         << "30.12= 05: Preset Speed 1" << true << QStringList{"DI3"};
        QTest::newRow("RO3") << FAMILY_JOV6600 << "RO3" << true << "Terminal R03 Relay Output 1 (NO)"
                             << "40.04= 03: Inverter Fault" << true << QStringList{"40.04"};
        QTest::newRow("AO+") << FAMILY_JOV6600 << "AOPW" << true << "Multi-function Analog Ouput AO+"
                             << "40.01= 00: frequency Hz" << true << QStringList{"Analog Output"};
        // With no parameter, the change button is hidden and "Programmed for" is the bare "N/A".
        QTest::newRow("COM, no parameter") << FAMILY_JOV6600 << "COM2" << false << "Terminal COM"
                                           << "N/A" << false << QStringList{};
        QTest::newRow("D3 by the wire under it") << FAMILY_WEZ6600 << "D3W" << true << "Digital Input D3"
                                                 << "04.05= 06: Reset" << true << QStringList{"D3"};
        QTest::newRow("+10V of WEZ6600") << FAMILY_WEZ6600 << "P10V2W" << false << "Terminal +10VDC"
                                         << "N/A" << false << QStringList{};
        // RC searches for "(RA,RC)", a part of a parameter name.
        QTest::newRow("RC") << FAMILY_WEZ6600 << "RC" << true << "Terminal RC Relay Output"
                            << "03.03= 08: Fault Indication" << true << QStringList{"(RA,RC)"};
    }

    void terminalDialog()
    {
        QFETCH(int, family);
        QFETCH(QString, component);
        QFETCH(bool, change);
        QFETCH(QString, title);
        QFETCH(QString, programmedFor);
        QFETCH(bool, changeOffered);
        QFETCH(QStringList, searches);

        TVisu& w = shown(family);
        // The spy is connected before the click, so searches emitted while the dialog closes are
        // caught.
        QSignalSpy spy(&w, &TVisu::searchRequested);
        bool seen = false;
        whenDialogShown([&](TDlg1& d) {
            seen = true;
            QCOMPARE(d.windowTitle(), QStringLiteral("Visual Setup"));
            QCOMPARE(d.TERMINALTEXT->text(), title);
            QCOMPARE(d.TERMINALPROGRAMMEDFOR->text(), programmedFor);
            QCOMPARE(d.PRGBUTTON->isVisible(), changeOffered);
            QTest::mouseClick(change ? d.PRGBUTTON : d.F3OK, Qt::LeftButton);
        });
        // The click returns only once the queued step has closed the dialog.
        QTest::mouseClick(w.component(component), Qt::LeftButton);
        QVERIFY(seen);
        QStringList asked;
        // Collects the first argument of each emission in order; the rows expect zero searches or
        // one.
        for (const QList<QVariant>& call : spy)
            asked.append(call.at(0).toString());
        QCOMPARE(asked, searches);
    }

    // Escape leaves the dialog as "&Close" does, even after a search was asked for before.
    void escapeSearchesNothing()
    {
        TVisu& w = shown(FAMILY_JOV6600);
        QSignalSpy spy(&w, &TVisu::searchRequested);
        // The first opening leaves by the change button, which asks for one search. The second
        // opening leaves by Escape and must add none.
        whenDialogShown([](TDlg1& d) { QTest::mouseClick(d.PRGBUTTON, Qt::LeftButton); });
        QTest::mouseClick(w.component("DO1"), Qt::LeftButton);
        whenDialogShown([](TDlg1& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        QTest::mouseClick(w.component("DO1"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        // The change flag set by the first leave must not survive the Escape on the same dialog
        // object.
        QVERIFY(!w.terminalDialog()->TERMINAL_CHANGE_REQUESTED);
    }

    void topicButtons_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("JOV6600 digital output") << FAMILY_JOV6600 << "DigitalOutput" << "Digital Output Terminal";
        QTest::newRow("JOV6600 preset frequencies") << FAMILY_JOV6600 << "PresetFrequencies" << "Preset Speed";
        QTest::newRow("JOV6600 motor data") << FAMILY_JOV6600 << "MotorData" << "(M)";
        QTest::newRow("WEZ6600 relay output") << FAMILY_WEZ6600 << "RelayOutput2" << "(RA,RC)";
        QTest::newRow("WEZ6600 master frequency") << FAMILY_WEZ6600 << "MasterFrequency2"
                                                  << "Source of Frequency Command";
        QTest::newRow("WEZ6600 preset frequencies") << FAMILY_WEZ6600 << "PresetFrequencies2" << "Step Speed";
    }

    void topicButtons()
    {
        QFETCH(int, family);
        QFETCH(QString, button);
        QFETCH(QString, keyword);
        TVisu& w = shown(family);
        QSignalSpy spy(&w, &TVisu::searchRequested);
        QTest::mouseClick(w.component(button), Qt::LeftButton);
        // Each topic button emits exactly one search, carrying its keyword.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), keyword);
    }

    void closeButtonClosesTheWindow()
    {
        TVisu& w = shown(FAMILY_WEZ6600);
        QSignalSpy spy(&w, &TVisu::searchRequested);
        // The close button only hides the window; it asks for no search.
        QTest::mouseClick(w.component("CloseButton2"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(spy.count(), 0);
    }

    void onlyTheFamilysDiagram()
    {
        shown(FAMILY_WEZ6600);
        QVERIFY(showsOnly(FAMILY_WEZ6600));
        // The window is hidden, the family switched and the same window shown again. Showing must
        // pick the new family's page without a new window.
        window->hide();
        QVERIFY(selectDrive(FAMILY_JOV6600, 0));
        window->show();
        QVERIFY(showsOnly(FAMILY_JOV6600));
    }

    // A command of the window that switches the family (the drive selection, opening a
    // file of the other family) brings the new family's diagram, read against its own
    // parameters.
    void familySwitchedFromTheWindow()
    {
        TVisu& w = shown(FAMILY_JOV6600);
        w.setCommandAvailable(VisualCommand::DriveSelection, true);
        // The handler switches the drive while trigger is still running, so the window must react
        // to the switch once the command returns.
        connect(&w, &TVisu::commandRequested, this, [](VisualCommand c) {
            if (c == VisualCommand::DriveSelection)
                QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
        });
        w.commandAction(VisualCommand::DriveSelection)->trigger();
        QVERIFY(showsOnly(FAMILY_WEZ6600));
        // D3 exists only in the WEZ6600 diagram, and its hint shows that the new family's
        // parameters were read.
        QCOMPARE(hintOf("D3"), QStringLiteral("Digital Input Terminal D3: 06: Reset"));
    }

    void commandsAreAskedForAndRefreshTheHints()
    {
        TVisu& w = shown(FAMILY_JOV6600);
        QAction* open = w.commandAction(VisualCommand::Open);
        QVERIFY(!open->isEnabled());  // until the main window has the command
        w.setCommandAvailable(VisualCommand::Open, true);
        QVERIFY(open->isEnabled());
        // The spy is connected before the handler, so it records the request even though the
        // handler edits memory.
        QSignalSpy spy(&w, &TVisu::commandRequested);
        connect(&w, &TVisu::commandRequested, this,
                [] { param(QStringLiteral("30"), 12).Column[0] = 6; });
        open->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<VisualCommand>(), VisualCommand::Open);
        QCOMPARE(hintOf("DI3"), QStringLiteral("Digital Input Terminal DI3: 06: Preset Speed 2"));
    }

    void helpContentsAsksForTheTopic()
    {
        TVisu& w = shown(FAMILY_JOV6600);
        // Help goes through the shared editing events object, not the window, and carries the
        // topic "VisualSetup".
        QSignalSpy spy(&editingEvents(), &EditingEvents::helpRequested);
        w.findChild<QAction*>(QStringLiteral("HelpContents"))->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("VisualSetup"));
    }

    void familyMenus()
    {
        TVisu& w = shown(FAMILY_JOV6600);
        // Menus follow the family passed in, not the selected drive: a JOV6600 window can show the
        // WEZ6600 menus.
        w.showFamilyMenus(FAMILY_WEZ6600);
        QVERIFY(!w.commandAction(VisualCommand::JovGroup30)->isVisible());
        QVERIFY(w.commandAction(VisualCommand::WezGroup04)->isVisible());
        QVERIFY(!w.commandAction(VisualCommand::AutoTuning)->isVisible());
        w.showFamilyMenus(FAMILY_JOV6600);
        QVERIFY(w.commandAction(VisualCommand::JovGroup30)->isVisible());
        QVERIFY(!w.commandAction(VisualCommand::WezGroup04)->isVisible());
        QVERIFY(w.commandAction(VisualCommand::AutoTuning)->isVisible());
    }

    void onlineButtonFollowsTheLink()
    {
        TVisu& w = shown(FAMILY_JOV6600);
        QCOMPARE(w.onlineButton()->text(), QStringLiteral("OFFLINE"));
        // The button follows the onlineChanged signal alone. Its text, tooltip and checked state
        // all change together.
        emit linkStatus().onlineChanged(true);
        QCOMPARE(w.onlineButton()->text(), QStringLiteral("ONLINE"));
        QCOMPARE(w.onlineButton()->toolTip(), QStringLiteral("Press here to go Offline!"));
        QVERIFY(w.onlineButton()->isChecked());
        emit linkStatus().onlineChanged(false);
        QCOMPARE(w.onlineButton()->toolTip(), QStringLiteral("Press here to go Online!"));
        QVERIFY(!w.onlineButton()->isChecked());
    }
};

// Widgets are shown here, so a full QApplication is needed.
QTEST_MAIN(TestVisualWindow)
#include "tst_visual_window.moc"
