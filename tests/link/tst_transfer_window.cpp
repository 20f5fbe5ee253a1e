// The "Transfer Status" window: it follows the running transfer, its Abort button and its
// close box stop it, and only the application losing the focus asks whether to abort.

#include "DriveSimProcess.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/StatusWindow.h"
#include "link/Transfer.h"
#include "link/TransferStatus.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using platform::Button;

Q_DECLARE_METATYPE(platform::Button)

class TestTransferWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<TStatusWin> window;

private slots:
    void init()
    {
        INITIALIZE_TABLES();
        prompter = std::make_unique<testing::ScriptedPrompter>();
        window = std::make_unique<TStatusWin>();
        TRANSFER_ABORT = false;

        // A fresh progress window: no texts left from the previous case.
        transferStatus().SetStatusMinMax(1);
        transferStatus().SetBar(0, {}, {});
    }

    void cleanup()
    {
        HIDE_STATUS_WINDOW();
        window.reset();
        prompter->verifyAllShown();
        prompter.reset();
    }

    void followsTheTransfer()
    {
        TransferStatus& status = transferStatus();
        status.SetStatusMinMax(4);
        status.SetBar(0, {}, {});
        DRIVE_FAMILY = FAMILY_WEZ6600;
        SHOW_STATUS_WINDOW();
        QVERIFY(window->isVisible());
        QVERIFY(!STATUS_HIDDEN_BY_PROGRAM);
        QVERIFY(window->findChildren<QLabel*>().size() > 0);
        bool familyShown = false;
        for (const QLabel* l : window->findChildren<QLabel*>())
            familyShown = familyShown || l->text() == QLatin1String("WEZ6600");
        QVERIFY(familyShown);

        status.SetInfo(QStringLiteral("Transmitting Parameters to the WEZ6600"));
        status.SetBar(1, QStringLiteral("45.3 Hz"), QStringLiteral("Wake Frequency"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Transmitting Parameters to the WEZ6600"));
        QCOMPARE(window->bar()->value(), 25);
        QCOMPARE(window->parameterLabel()->text(), QStringLiteral("Wake Frequency"));
        QCOMPARE(window->valueLabel()->text(), QStringLiteral("45.3 Hz"));
        status.SetBar(3, QStringLiteral("1"), QStringLiteral("Third"));
        QCOMPARE(window->bar()->value(), 75);

        status.SetStatusMinMax(0);  // no steps: the bar stays as it is
        status.SetBar(1, QStringLiteral("x"), QStringLiteral("y"));
        QCOMPARE(window->bar()->value(), 75);
        QCOMPARE(window->parameterLabel()->text(), QStringLiteral("Third"));

        HIDE_STATUS_WINDOW();
        QVERIFY(!window->isVisible());
        QVERIFY(STATUS_HIDDEN_BY_PROGRAM);
        QVERIFY(!TRANSFER_ABORT);
        QVERIFY(prompter->shown().isEmpty());
    }

    void abortButton()
    {
        SHOW_STATUS_WINDOW();
        QCOMPARE(window->abortButton()->text(), QStringLiteral("&Abort"));
        QTest::mouseClick(window->abortButton(), Qt::LeftButton);
        QVERIFY(TRANSFER_ABORT);
        QVERIFY(prompter->shown().isEmpty());
    }

    void closedByTheUser_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }
    void closedByTheUser()
    {
        QFETCH(bool, escape);
        SHOW_STATUS_WINDOW();
        prompter->expect(QStringLiteral("Transmission Aborted"));
        if (escape)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            window->close();
        QVERIFY(TRANSFER_ABORT);
        QVERIFY(!window->isVisible());
        QCOMPARE(prompter->beeps(), 1);
    }

    // Only the application going inactive asks; the program's own windows taking the
    // focus (message boxes during a transfer) do not.
    void focusLost_data()
    {
        QTest::addColumn<bool>("applicationInactive");
        QTest::addColumn<bool>("hiddenByProgram");
        QTest::addColumn<Button>("answer");  // None: no question
        QTest::newRow("another program, Yes") << true << false << Button::Yes;
        QTest::newRow("another program, No") << true << false << Button::No;
        QTest::newRow("window hidden by the program") << true << true << Button::None;
        QTest::newRow("a window of this program") << false << false << Button::None;
    }
    void focusLost()
    {
        QFETCH(bool, applicationInactive);
        QFETCH(bool, hiddenByProgram);
        QFETCH(Button, answer);
        SHOW_STATUS_WINDOW();
        if (hiddenByProgram)
            HIDE_STATUS_WINDOW();
        if (answer != Button::None)
            prompter->expect(QStringLiteral("Abort Transmission?"), answer);
        if (applicationInactive) {
            emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        } else {
            QWidget other;
            other.show();
            other.activateWindow();
            QCoreApplication::processEvents();
        }
        QCOMPARE(TRANSFER_ABORT, answer == Button::Yes);
        QCOMPARE(window->isVisible(), !hiddenByProgram && answer != Button::Yes);
        if (answer == Button::Yes)
            QVERIFY(!STATUS_HIDDEN_BY_PROGRAM);
    }

    // A user's Abort during a whole-list write to tools/drivesim at 9600 baud: the write
    // on the wire is the last; the user is told how far the write got and which input
    // terminals are not yet written again. The close box says "Transmission Aborted" first.
    void abortOnTheWire_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Abort button") << false;
        QTest::newRow("close box") << true;
    }
    void abortOnTheWire()
    {
        QFETCH(bool, closeBox);
        testing::DriveSimProcess sim;
        QVERIFY(sim.start({"--baud", "9600"}).isEmpty());
        portLine().device = sim.device;
        portLine().baud = 9600;
        installSerialTransport(nullptr);
        QVERIFY(OPEN_PORT());
        RESPONSE_DELAY = 10;
        platform::setWatchdogInterval(RESPONSE_DELAY);
        FIRMWARE_INDEX = 1;  // firmware 1.00, as the drive
        OPTION_CONFIRM_DRIVE_CHANGE = false;

        int steps = 0;
        const auto hook = connect(&transferStatus(), &TransferStatus::changed, this, [&] {
            if (!transferStatus().parameterText().isEmpty() && ++steps == 3) {
                if (closeBox)
                    QTimer::singleShot(0, window.get(), &QWidget::close);
                else
                    QTimer::singleShot(0, window->abortButton(), &QPushButton::click);
            }
        });
        if (closeBox)
            prompter->expect(QStringLiteral("Transmission Aborted"));
        // What the drive holds: the four parameters written, as the wire shows below.
        prompter->expect(QStringLiteral(
            "The write to the drive was not completed.\r4 parameters were written; the last one "
            "written was 20.04 Source of Operation Command.\rThe drive now holds a mixed set: "
            "some of its settings are new, the others are as they were.\r"
            "The transfer ended before these input terminals were written again; they are left "
            "at 0 in the drive:\r30.12 Digital Input Terminal DI3\r30.13 Digital Input Terminal "
            "DI4\r30.14 Digital Input Terminal DI5\r30.15 Digital Input Terminal DI6"));
        QVERIFY(!TRANSMIT_ALL(0, TRANSMIT_EVERYTHING));
        disconnect(hook);
        CLOSE_PORT();
        QVERIFY(TRANSFER_ABORT);
        QVERIFY(!window->isVisible());
        QVERIFY(!COMM_BUSY);

        QList<int> writes;
        for (const QString& f : sim.logged(QStringLiteral("RX"))) {
            const QByteArray b = QByteArray::fromHex(f.toLatin1());
            if (b[1] == 6)
                writes.append(quint8(b[2]) << 8 | quint8(b[3]));
        }
        // The three written before the Abort, and the fourth that was on its way.
        QCOMPARE(writes, (QList<int>{0x010B, 0x010C, 0x010D, 0x010E, 0x0000, 0x0001, 0x0002, 0x0003}));
    }
};

QTEST_MAIN(TestTransferWindow)
#include "tst_transfer_window.moc"
