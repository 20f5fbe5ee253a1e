// The monitor panel and its two dialogs: meter kinds from the settings store, the signal
// lists kept between showings and refilled for another drive, a live reading on the
// readout, a close that arrives inside an exchange, the offline demonstration without a
// frame, and the meter setup and signal scaling with their limits.

#include "FakeReportPrinter.h"
#include "ScriptedLine.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MeterSettings.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/SignalScalingDialog.h"
#include "monitoring/StripChart.h"
#include "platform/Settings.h"
#include "platform/Waits.h"
#include "platform/instruments/LinearGauge.h"
#include "platform/instruments/ValueDisplay.h"
#include "reports/ReportPainter.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using platform::Button;
using testing::registerOf;
using testing::ScriptedLine;

namespace {

const QString kClosePreviewFirst = QStringLiteral(
    "Close print preview window first!\r\rIf the preview window is not visible try moving the monitor window.");
const QString kPrinterNotReady = QStringLiteral(
    "The printer you are trying to use is currently not available.\rSelect available printer in next the window "
    "and press \"Print\" button again.");

// Magenta pixels on a painted page above `belowY`, also where a thin line was blended
// with the white paper around it.
int magentaPixels(const QImage& page, int belowY)
{
    int count = 0;
    for (int y = 0; y < belowY; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 180 && c.blue() > 180 && c.green() < 170)
                ++count;
        }
    return count;
}

// Records what the panel asks of the keypad; the keypad "window" opens and closes at once.
class RecordingKeypadHost final : public KeypadHost {
public:
    QStringList calls;
    bool confirm = true;
    bool keypadAvailable(int) const override { return true; }
    bool confirmKeypadWarning() override
    {
        calls.append(QStringLiteral("warning"));
        return confirm;
    }
    void showKeypad(int family) override
    {
        calls.append(QStringLiteral("show %1").arg(family));
        lineTurns().keypadOpened();
    }
    void bringKeypadToFront(int) override { calls.append(QStringLiteral("front")); }
    void closeKeypad() override
    {
        calls.append(QStringLiteral("close"));
        lineTurns().keypadClosed();
    }
};

// Pixels of a linear gauge's bar: its blue, or the grey of a reading no longer live.
int barPixels(QWidget* gauge)
{
    const QImage image = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += (qRed(p) == 30 && qGreen(p) == 90 && qBlue(p) == 200) || p == qRgb(150, 150, 150) ? 1 : 0;
        }
    return count;
}

}  // namespace

class TestMonitorPanel : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedLine> line;
    std::unique_ptr<MeterSetupDialog> setup;
    std::unique_ptr<SignalScalingDialog> scaling;
    std::unique_ptr<MonitorPanel> panel;

    void goOnline()
    {
        line = std::make_unique<ScriptedLine>();
        line->registers = {{0x0321, 0}, {0x0303, 600}, {0x0305, 4600}, {0x0002, 2200}, {0x070B, 452}};
        line->replyDelayMs = 2;
        installSerialTransport(line.get());
        portLine().device = QStringLiteral("scripted");
        QVERIFY(OPEN_PORT());
        PANEL_OFFLINE = false;
    }

    void writeStore(const QString& name, const QString& value)
    {
        platform::SettingsStore store(MONITOR_SETTINGS_KEY);
        store.writeString(QStringLiteral("MENU"), name, value);
        store.flush();
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        STARTUP_DONE = true;
        platform::setWatchdogInterval(1);
    }

    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        platform::useSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        RESET_METER_SETTINGS();
        lineTurns().reset();
        prompter = std::make_unique<testing::ScriptedPrompter>();
        PANEL_OFFLINE = true;
        setup = std::make_unique<MeterSetupDialog>();
        scaling = std::make_unique<SignalScalingDialog>();
        panel = std::make_unique<MonitorPanel>(monitorFamily(FAMILY_JOV6600), setup.get(), scaling.get());
    }

    void cleanup()
    {
        panel.reset();
        scaling.reset();
        setup.reset();
        if (PORT_OPEN)
            CLOSE_PORT();
        installSerialTransport(nullptr);
        line.reset();
        prompter->verifyAllShown();
        prompter.reset();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        REBUILD_TABLES();
    }

    void cleanupTestCase() { platform::useSettingsFile({}); }

    // A stored kind of 3 shows only meter 3's LED panel; a time span of 40 shows "24 hrs".
    void meterKindsFromTheStore()
    {
        writeStore(QStringLiteral("MONITORMTR3"), QStringLiteral("3"));
        writeStore(QStringLiteral("MONITORTB3"), QStringLiteral("40"));
        writeStore(QStringLiteral("MONITORMTR1"), QStringLiteral("9"));
        panel->show();
        QCOMPARE(panel->meterDisplay(3)->objectName(), QStringLiteral("DIG3P"));
        QVERIFY(!panel->findChild<QPushButton*>(QStringLiteral("RESET3"))->isVisibleTo(panel.get()));
        QCOMPARE(panel->meterDisplay(1)->objectName(), QStringLiteral("L1"));
        QVERIFY(panel->findChild<QPushButton*>(QStringLiteral("RESET1"))->isVisibleTo(panel.get()));
        QCOMPARE(METER_SETTINGS.TIME_SPAN[3], 26);
        panel->close();
    }

    // The user's selections survive a second showing for the same drive; another family
    // refills the lists and selects "NOT USED" everywhere.
    void selectionsKeptUntilTheDriveChanges()
    {
        panel->show();
        QCOMPARE(panel->signalSelector(1)->count(), 16);
        panel->signalSelector(2)->setCurrentIndex(3);
        panel->close();
        panel->show();
        QCOMPARE(panel->signalSelector(2)->currentIndex(), 3);
        panel->close();

        DRIVE_FAMILY = FAMILY_WEZ6600;
        DRIVE_SIZE = 101;
        QVERIFY(REBUILD_TABLES());
        panel->show();
        QCOMPARE(panel->signalSelector(2)->count(), 9);
        QCOMPARE(panel->signalSelector(2)->currentIndex(), 0);
        QCOMPARE(panel->signalSelector(2)->currentText(), QStringLiteral("NOT USED"));
        panel->close();
    }

    void offlineDemonstration()
    {
        panel->show();
        QVERIFY(panel->windowTitle().endsWith(QStringLiteral("OFFLINE")));
        QVERIFY(!panel->command(QStringLiteral("Start"))->isEnabled());
        QAction* demo = panel->command(QStringLiteral("Demo mode"));
        QVERIFY(demo->isEnabled());
        demo->trigger();
        QVERIFY(panel->demo().running());
        QTRY_VERIFY(panel->readout(4)->readingState() == platform::ReadingState::Live);
        QTRY_VERIFY(!panel->pidLabel(QStringLiteral("PFBVPCT"))->text().isEmpty());
        QVERIFY(panel->pidTrend()->pointCount(0) > 0);
        panel->close();
        QVERIFY(!panel->demo().running());
    }

    // Online: Start polls; "Output Frequency" of a 60 Hz drive reads 45.2 Hz. A close that
    // arrives inside an exchange waits for the pass to return, then the panel closes.
    void startThenCloseInsideAnExchange()
    {
        goOnline();
        panel->show();
        QVERIFY(panel->windowTitle().endsWith(QStringLiteral("ONLINE")));
        panel->signalSelector(1)->setCurrentIndex(2);  // Output Frequency
        bool closeIgnored = false;
        int reads = 0;
        line->answer = [&](const QByteArray& f) {
            if (registerOf(f) == 0x070B && ++reads == 2)
                QTimer::singleShot(0, panel.get(), [&] {
                    panel->close();
                    closeIgnored = panel->isVisible() && panel->loop().inPass();
                });
            return line->driveReply(f);
        };
        panel->command(QStringLiteral("Start"))->trigger();
        QVERIFY(!panel->signalSelector(1)->isEnabled());
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(closeIgnored);
        QCOMPARE(panel->readout(1)->text(), QStringLiteral("45.2 Hz"));
        QVERIFY(!panel->loop().polling());
        QVERIFY(!lineTurns().MONITOR_POLLING());
        QCOMPARE(registerOf(line->frames.last()), quint16(0x070B));
    }

    // Keypad while polling opens the keypad at the next hand-off without the warning; with
    // the keypad open the button asks the warning and brings it to the front; Stop closes it.
    void keypadFromThePanel()
    {
        RecordingKeypadHost host;
        KeypadHost* previous = installKeypadHost(&host);
        goOnline();
        panel->show();
        panel->signalSelector(1)->setCurrentIndex(2);
        QAction* keypad = panel->command(QStringLiteral("Keypad"));
        QVERIFY(!keypad->isEnabled());
        panel->command(QStringLiteral("Start"))->trigger();
        QTRY_VERIFY(keypad->isEnabled());
        keypad->trigger();
        QTRY_COMPARE(host.calls, QStringList{QStringLiteral("show 0")});
        QCOMPARE(lineTurns().PANEL_BUS_TURN(), 2);
        keypad->trigger();
        QCOMPARE(host.calls.mid(1), (QStringList{QStringLiteral("warning"), QStringLiteral("front")}));
        panel->command(QStringLiteral("Stop"))->trigger();
        QTRY_VERIFY(!panel->loop().polling());
        QCOMPARE(host.calls.last(), QStringLiteral("close"));
        QVERIFY(!lineTurns().KEYPAD_OPEN());
        QCOMPARE(lineTurns().PANEL_BUS_TURN(), 1);
        panel->close();
        installKeypadHost(previous);
    }

    // A swatch opens the colour dialog on its channel's colour; the chosen colour goes to the
    // trace and the swatch, and a cancelled dialog changes nothing.
    void trendColourSwatches()
    {
        panel->show();
        auto* swatch = panel->findChild<QPushButton*>(QStringLiteral("Sig2Color"));
        QVERIFY(swatch);
        prompter->expectColour(0x00FF00).expectColour(std::nullopt);
        swatch->click();
        QCOMPARE(prompter->colourRequests().first().initial, 0x0000FFu);  // set-point starts blue
        QCOMPARE(panel->pidTrend()->channelColour(1), QColor(0, 255, 0));
        const QImage shown = swatch->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(0, 255, 0));
        swatch->click();
        QCOMPARE(prompter->colourRequests().last().initial, 0x00FF00u);
        QCOMPARE(panel->pidTrend()->channelColour(1), QColor(0, 255, 0));
        panel->close();
    }

    // While the drive is polled the trend keeps its colours: the swatches ask nothing.
    void swatchesRestWhilePolling()
    {
        goOnline();
        panel->show();
        panel->signalSelector(1)->setCurrentIndex(2);
        panel->command(QStringLiteral("Start"))->trigger();
        QTRY_VERIFY(panel->loop().polling());
        auto* swatch = panel->findChild<QPushButton*>(QStringLiteral("Sig1Color"));
        QVERIFY(!swatch->isEnabled());
        swatch->click();  // a prompt here would fail the test
        panel->command(QStringLiteral("Stop"))->trigger();
        QTRY_VERIFY(!panel->loop().polling());
        QVERIFY(swatch->isEnabled());
        panel->close();
    }

    // "Print PID Graph": no printer, a printer that is not ready and an open preview each
    // stop it with their message; otherwise the trend is previewed with the footer of the
    // program's reports, and the preview flag is up only while the preview is open.
    void printPidGraph_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("previewOpen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("no printer") << false << true << false << QString::fromLatin1(reports::NO_PRINTER_TEXT)
                                    << QStringList{"available"};
        QTest::newRow("printer not ready") << true << false << false << kPrinterNotReady
                                           << QStringList{"available", "ready", "choose"};
        QTest::newRow("preview open") << true << true << true << kClosePreviewFirst
                                      << QStringList{"available", "ready"};
        QTest::newRow("previewed") << true << true << false << QString() << QStringList{"available", "ready", "preview"};
    }
    void printPidGraph()
    {
        QFETCH(bool, available);
        QFETCH(bool, ready);
        QFETCH(bool, previewOpen);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        testing::FakeReportPrinter printer;
        printer.isAvailable = available;
        printer.isReady = ready;
        panel->show();
        panel->PREVIEW_OPEN = previewOpen;
        if (!message.isEmpty())
            prompter->expect(message);
        bool flagDuringPreview = false;
        printer.duringOutput = [&] {
            flagDuringPreview = panel->PREVIEW_OPEN;
            // Exit while the preview is open only says so.
            prompter->expect(kClosePreviewFirst);
            panel->command(QStringLiteral("Exit"))->trigger();
            QVERIFY(panel->isVisible());
        };
        QVERIFY(panel->command(QStringLiteral("Print PID Graph")));
        panel->command(QStringLiteral("Print PID Graph"))->trigger();
        prompter->verifyAllShown();
        QCOMPARE(printer.calls, calls);
        QCOMPARE(panel->PREVIEW_OPEN, previewOpen);
        if (calls.contains(QStringLiteral("preview"))) {
            QVERIFY(flagDuringPreview);
            QCOMPARE(printer.previewed.size(), 1);
            const reports::ReportDocument& doc = printer.previewed.first();
            QCOMPARE(doc.title, QStringLiteral("PID Graph"));
            QCOMPARE(doc.footer.title, QStringLiteral("JOV6600 Programming Software for Windows"));
        }
        panel->PREVIEW_OPEN = false;
        panel->close();
    }

    // The paper shows the trace in the colour the user chose for it.
    void pidGraphShowsTheTrace()
    {
        testing::FakeReportPrinter printer;
        panel->show();
        prompter->expectColour(0xFF00FF);
        panel->findChild<QPushButton*>(QStringLiteral("Sig1Color"))->click();
        StripChart* trend = panel->pidTrend();
        const QDateTime start = QDateTime::currentDateTime();
        trend->resetAxis(start, 60, QStringLiteral("Time Span: 1 min"));
        trend->setRange(0, 100);
        for (int s = 0; s < 60; ++s)
            trend->addPoint(0, start.addSecs(s), 20 + s);
        panel->command(QStringLiteral("Print PID Graph"))->trigger();
        QCOMPARE(printer.previewed.size(), 1);
        const reports::ReportPainter painter(printer.previewed.first());
        QCOMPARE(painter.pageCount(), 1);
        const QSize page = painter.pageSize().toSize();
        QCOMPARE(page, QSize(1056, 816));  // Letter, landscape
        QImage image(page, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            painter.paintPage(p, 0);
        }
        // Above the legend, which also shows the colour, the trace runs across the chart.
        const int trace = magentaPixels(image, 600);
        QVERIFY2(trace > 300, qPrintable(QString::number(trace)));
        QVERIFY(magentaPixels(image, 816) > trace);
        panel->close();
    }

    void meterSetupAcceptAndCancel()
    {
        METER_SETTINGS.METER_SETUP_SLOT = 2;
        METER_SETTINGS.LED_COLOUR[2] = 4;  // lime, which the four-item box shows as its first
        METER_SETTINGS.METER_KIND[2] = SLIDING_SCALE;
        setup->show();
        QCOMPARE(setup->ledColours()->currentIndex(), 0);
        QCOMPARE(setup->kinds()->checkedId(), int(SLIDING_SCALE));
        setup->traceColours()->setCurrentIndex(2);
        emit setup->traceColours()->activated(2);
        QCOMPARE(setup->kinds()->checkedId(), int(TRENDING));
        setup->findChild<QPushButton*>(QStringLiteral("AcceptButton"))->click();
        QCOMPARE(METER_SETTINGS.METER_KIND[2], int(TRENDING));
        QCOMPARE(METER_SETTINGS.TRACE_COLOUR[2], 2);

        setup->show();
        setup->kinds()->button(ANGULAR_GAUGE)->setChecked(true);
        setup->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        QCOMPARE(METER_SETTINGS.METER_KIND[2], int(TRENDING));
    }

    void meterSetupSampleSpansTheTimeSpan_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < TIME_SPAN_COUNT; ++i)
            QTest::newRow(TIME_SPAN_TABLE[size_t(i)].text) << i;
    }

    // The sample trend's time labels are as far apart as the time span the meter has, and
    // follow the user's choice of another.
    void meterSetupSampleSpansTheTimeSpan()
    {
        QFETCH(int, index);
        const auto spansSeconds = [this](int seconds) {
            const QStringList labels = setup->findChild<StripChart*>()->timeLabels();
            const QTime from = QTime::fromString(labels[0], QStringLiteral("HH:mm:ss"));
            const QTime to = QTime::fromString(labels[1], QStringLiteral("HH:mm:ss"));
            return from.isValid() && to == from.addSecs(seconds) ? QString() : labels.join(QStringLiteral(" to "));
        };
        METER_SETTINGS.METER_SETUP_SLOT = 3;
        METER_SETTINGS.TIME_SPAN[3] = index;
        setup->show();
        QCOMPARE(spansSeconds(TIME_SPAN_TABLE[size_t(index)].seconds), QString());
        const int other = (index + 2) % TIME_SPAN_COUNT;
        setup->timeBase()->setCurrentIndex(other);
        emit setup->timeBase()->activated(other);
        QCOMPARE(spansSeconds(TIME_SPAN_TABLE[size_t(other)].seconds), QString());
        setup->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    }

    // Each option of the meter setup stands under the kind it sets.
    void meterSetupOptionsUnderTheirKinds()
    {
        setup->show();
        QVERIFY(QTest::qWaitForWindowExposed(setup.get()));
        const auto centreX = [this](QWidget* w) { return w->mapTo(setup.get(), w->rect().center()).x(); };
        const auto kindBelow = [&](QWidget* option) {
            const QList<QAbstractButton*> radios = setup->kinds()->buttons();
            const auto nearest = std::min_element(radios.begin(), radios.end(), [&](auto* a, auto* b) {
                return std::abs(centreX(a) - centreX(option)) < std::abs(centreX(b) - centreX(option));
            });
            return setup->kinds()->id(*nearest);
        };
        QCOMPARE(kindBelow(setup->ledColours()), int(LED_DISPLAY));
        QCOMPARE(kindBelow(setup->timeBase()), int(TRENDING));
        QCOMPARE(kindBelow(setup->traceColours()), int(TRENDING));
        setup->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    }

    // A linear gauge opens with its "Reset max pointer" button and stands alone after a
    // meter setup, whether the user accepted the dialog or a setup file chose the kind; the
    // angular gauge keeps its button.
    void linearGaugeAloneAfterMeterSetup_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("meter setup dialog") << true;
        QTest::newRow("setup file") << false;
    }

    void linearGaugeAloneAfterMeterSetup()
    {
        QFETCH(bool, dialog);
        writeStore(QStringLiteral("MONITORMTR2"), QStringLiteral("1"));
        panel->show();
        QPushButton* reset1 = panel->findChild<QPushButton*>(QStringLiteral("RESET1"));
        QPushButton* reset2 = panel->findChild<QPushButton*>(QStringLiteral("RESET2"));
        QVERIFY(reset2->isVisibleTo(panel.get()));
        panel->METER_DIALOG_ENABLED = dialog;
        for (int meter : {1, 2}) {
            if (dialog)
                QTimer::singleShot(0, setup.get(), [this] {
                    setup->findChild<QPushButton*>(QStringLiteral("AcceptButton"))->click();
                });
            panel->openMeterSetup(meter);
        }
        panel->METER_DIALOG_ENABLED = true;
        QCOMPARE(panel->meterDisplay(2)->objectName(), QStringLiteral("LN2"));
        QVERIFY(!reset2->isVisibleTo(panel.get()));
        QVERIFY(reset1->isVisibleTo(panel.get()));
        panel->close();
    }

    // The linear gauge's bar stays with the last reading, as its maximum pointer and the
    // readout do, when polling ends by Stop or by Print report, and when a meter setup
    // brings the linear gauge up after polling with another kind.
    void linearGaugeKeepsTheReading_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("Stop") << "Stop";
        QTest::newRow("Print report") << "Print report";
        QTest::newRow("meter setup") << "meter setup";
    }

    void linearGaugeKeepsTheReading()
    {
        QFETCH(QString, after);
        testing::FakeReportPrinter printer;
        const bool setupAfter = after == QStringLiteral("meter setup");
        writeStore(QStringLiteral("MONITORMTR1"), setupAfter ? QStringLiteral("0") : QStringLiteral("1"));
        goOnline();
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        auto* gauge = panel->findChild<platform::LinearGauge*>(QStringLiteral("LN1"));
        QVERIFY(gauge);
        panel->signalSelector(1)->setCurrentIndex(2);  // Output Frequency, 45.2 Hz
        panel->command(QStringLiteral("Start"))->trigger();
        QTRY_COMPARE(panel->readout(1)->text(), QStringLiteral("45.2 Hz"));
        int bar = 0;
        if (!setupAfter) {
            QTRY_COMPARE(float(gauge->value()), 45.2f);
            bar = barPixels(gauge);
            QVERIFY(bar > 100);
        }

        if (after == QStringLiteral("Print report"))
            prompter->expect(QStringLiteral("Would you like to add additional information to the report?"),
                             Button::No);
        panel->command(setupAfter ? QStringLiteral("Stop") : after)->trigger();
        QTRY_VERIFY(!panel->loop().polling());
        if (setupAfter) {
            QTimer::singleShot(0, setup.get(), [this] {
                setup->kinds()->button(LINEAR_GAUGE)->setChecked(true);
                setup->findChild<QPushButton*>(QStringLiteral("AcceptButton"))->click();
            });
            panel->openMeterSetup(1);
            QCOMPARE(panel->meterDisplay(1), gauge);
        }

        QCOMPARE(panel->readout(1)->text(), QStringLiteral("45.2 Hz"));
        QCOMPARE(float(gauge->value()), 45.2f);
        QCOMPARE(float(gauge->maxPointerValue()), 45.2f);
        if (setupAfter)
            QVERIFY(barPixels(gauge) > 100);
        else
            QCOMPARE(barPixels(gauge), bar);
        panel->close();
    }

    // Once the port is lost the caption no longer claims the panel is online.
    void captionFollowsTheLink()
    {
        goOnline();
        panel->show();
        QCOMPARE(panel->windowTitle(), QStringLiteral("JOV6600 Monitor Panel : ONLINE"));
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        line->loseLine();
        QTRY_VERIFY(!PORT_ONLINE);
        QCOMPARE(panel->windowTitle(), QStringLiteral("JOV6600 Monitor Panel : OFFLINE"));
        panel->close();
    }

    void signalScalingLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("kept");

        QTest::newRow("above 2000") << "2500" << "2000.00" << 2000.0;
        QTest::newRow("zero") << "0" << "1.00" << 1.0;
        QTest::newRow("no number: the field's value") << "1.2.3" << "75.00" << 75.0;
        QTest::newRow("in range") << "50" << "50.00" << 50.0;
    }
    void signalScalingLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, kept);
        USER_SCALE.SCALE_SLOT = 2;
        USER_SCALE.METER_SCALE_MAX[2] = 75;
        scaling->show();
        QCOMPARE(scaling->windowTitle(), QStringLiteral("Monitor Signal 2 Scaling"));
        QCOMPARE(scaling->maximumField()->text(), QStringLiteral("75.00"));
        scaling->maximumField()->setText(typed);
        scaling->activeBox()->setChecked(true);
        // Accept straight from the field, without leaving it first.
        scaling->findChild<QPushButton*>(QStringLiteral("OKBTN"))->click();
        QCOMPARE(scaling->maximumField()->text(), shown);
        QCOMPARE(USER_SCALE.METER_SCALE_MAX[2], kept);
        QVERIFY(USER_SCALE.METER_SCALE_ACTIVE[2]);
        platform::SettingsStore store(SCALE_SETTINGS_KEY);
        QCOMPARE(store.readString(QStringLiteral("SCALE"), QStringLiteral("MSCALE2")), shown);
    }
};

QTEST_MAIN(TestMonitorPanel)
#include "tst_monitor_panel.moc"
