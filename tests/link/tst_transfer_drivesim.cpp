// Whole-list, group and single-parameter transfers against tools/drivesim on a
// pseudo-terminal, through the real serial port code. The simulated drive refuses what a
// drive refuses (values outside the limits, parameters that may not change while it
// runs, the ordered pairs in a wrong order when told to), so a transfer that passes here
// is right on the wire.

#include "DriveSimCase.h"
#include "EventLogTexts.h"
#include "FastPacing.h"
#include "FrameText.h"
#include "ScriptedLine.h"
#include "ScriptedPrompter.h"
#include "link/DriveCheck.h"
#include "link/DriveScan.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "link/TransferStatus.h"
#include "link/TransferValues.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

using platform::Button;

namespace {

constexpr int kResponseDelay = 15;  // reply wait stages of 150 ms: room for a busy machine

// Function code, register and value of one frame the simulated drive received. The defaults (0,
// -1, 0) stand for a frame too short to parse.
struct Request {
    int function = 0;
    int reg = -1;
    int value = 0;
};

// Turns the logged hex text into bytes. Byte 0 is skipped, byte 1 is the function code, and bytes
// 2-3 and 4-5 are big-endian register and value. For example "01 06 03 36 01 C2 E9 81" gives
// function 6, register 0x0336 and value 0x01C2 = 450.
Request parseRequest(const QString& hex)
{
    // QByteArray::fromHex skips the spaces between the byte pairs.
    const QByteArray b = QByteArray::fromHex(hex.toLatin1());
    if (b.size() < 6)
        return {};
    return {quint8(b[1]), quint8(b[2]) << 8 | quint8(b[3]), quint8(b[4]) << 8 | quint8(b[5])};
}

using testing::hex;
using testing::readFrame;
using testing::writeFrame;

// The raw value expected on the wire for column 0: value times scale, rounded to the nearest
// integer, keeping the low 16 bits. For example 40.0 at a scale of 10 gives 400.
quint16 rawOf(const PARAM_REC& p)
{
    return quint16(std::lround(double(p.Column[0]) * double(p.Scale)) & 0xFFFF);
}

// A value the register holds exactly, at or inside the limit.
float onScale(double limit, float scale, bool up)
{
    // The 1e-6 margin keeps a limit that is already exact from moving a whole step through float
    // error. Example: 400.0 at scale 10 stays 4000 either way. 12.34 at scale 10 is 123.4, which
    // gives 12.3 rounded down and 12.4 rounded up.
    const double scaled = double(limit) * double(scale);
    return float((up ? std::ceil(scaled - 1e-6) : std::floor(scaled + 1e-6)) / double(scale));
}

// Snapshot of the four columns of list entries 1..PARAM_COUNT, with index 0 left unused. The 301
// slots hold at most 300 list entries.
std::array<std::array<float, 4>, 301> columnsOf()
{
    std::array<std::array<float, 4>, 301> columns{};
    for (int n = 1; n <= PARAM_COUNT; ++n)
        columns[size_t(n)] = PARAM_LIST[n].Column;
    return columns;
}

// The exact text expected in the message box. A '\r' separates the lines there, and logLine turns
// each one into a space for the matching event log line.
const QString kTerminalsLeftAtZero = QStringLiteral(
    "The transfer ended before these input terminals were written again; they are left at 0 "
    "in the drive:\r30.12 Digital Input Terminal DI3\r30.13 Digital Input Terminal DI4\r"
    "30.14 Digital Input Terminal DI5\r30.15 Digital Input Terminal DI6");
const QString kWriteStopped = QStringLiteral("The write to the drive was not completed.");
const QString kMixedSet = QStringLiteral(
    "The drive now holds a mixed set: some of its settings are new, the others are as they "
    "were.");
const QString kNothingWritten =
    QStringLiteral("No parameter was written: the drive keeps the settings it had.");
const QString kReadStopped = QStringLiteral(
    "The read from the drive was not completed.\rProgram memory was left as it was: none of "
    "the values read were taken over.");

// Copies the message and replaces every '\r' with a space, matching how the event log records a
// message box's text.
QString logLine(const QString& message)
{
    return QString(message).replace('\r', ' ');
}

const QString kRunningQuestion = QStringLiteral(
    "Motor is running, transmit all parameters that can be changed during running?");

}  // namespace

// Each case starts the simulated drive through DriveSimCase (`sim`) on a pseudo-terminal. The
// assertions read `sim`'s log of received frames, so they see exactly what went out on the wire.
class TestTransferDriveSim : public QObject, private testing::DriveSimCase {
    Q_OBJECT

private:
    testing::FastPacing pacing;

    // Starts the drive with the options for that family, firmware and size plus any extra
    // simulator flags. It returns false if the line did not come online.
    bool startDrive(int family, int firmware, int size, const QStringList& extra)
    {
        return online(driveOptions(family, firmware, size) + extra);
    }

    // The program's selection is the drive's.
    bool connectDrive(int family, int firmware, int size, const QStringList& extra = {})
    {
        // Only a running drive gets the program's selection copied onto it.
        if (!startDrive(family, firmware, size, extra))
            return false;
        DRIVE_FAMILY = family;
        DRIVE_SIZE = size;
        // A negative position means the firmware is not in the family's list, and connectDrive
        // then fails after the rebuild.
        FIRMWARE_INDEX = FAMILY_FIRMWARE_POSITION(family, quint32(firmware));
        FIRMWARE_VERSION = quint16(firmware);
        // Tables are rebuilt after the selection changes, so PARAM_LIST matches this family, size
        // and firmware.
        return REBUILD_TABLES() && FIRMWARE_INDEX >= 0;
    }

    // Every frame the drive received, as hex text in arrival order, across the whole case.
    QStringList frames() const { return sim->logged(QStringLiteral("RX")); }

    QList<Request> requests() const
    {
        QList<Request> out;
        for (const QString& f : frames())
            out.append(parseRequest(f));
        return out;
    }

    // Registers of every request with that function code, in order and with repeats kept, so
    // retries of one register show as repeats.
    QList<int> registersOf(int function) const
    {
        QList<int> regs;
        for (const Request& r : requests())
            if (r.function == function)
                regs.append(r.reg);
        return regs;
    }

    // True if any NOTE line of the simulator mentions a refusal.
    bool driveRefusedSomething() const
    {
        return !sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("refused")).isEmpty();
    }

    // The transfer is over and left nothing behind.
    void verifyIdle()
    {
        QVERIFY(!COMM_BUSY);
        QVERIFY(SHOW_EMPTY_PAGE_MESSAGE);
        QVERIFY(!transferStatus().shown());
    }

private slots:
    void initTestCase()
    {
        installSerialTransport(nullptr);
    }

    // Tables are set up afresh for each case because cases edit PARAM_LIST entries. Every option
    // that would add a prompt is turned off unless a case sets it again.
    void init()
    {
        INITIALIZE_TABLES();
        beginCase();
        RESPONSE_DELAY = kResponseDelay;
        platform::setWatchdogInterval(kResponseDelay);
        OPTION_CONFIRM_DRIVE_CHANGE = false;
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_SCAN_INFO_DIALOG = false;
        OPTION_IGNORE_COMM_ERRORS = false;
        ECHO_SUPPRESSION = false;
        USB_CONVERTER = false;
        TRANSMISSION_DELAY = 0;
        TRANSFER_ABORT = false;
        COMM_BUSY = false;

        // A fresh progress window: no texts left from the previous case.
        transferStatus().SetStatusMinMax(1);
        transferStatus().SetBar(0, {}, {});
    }

    void cleanup()
    {
        endCase();
    }

    // Stopped JOV6600 at firmware 1.03, option L2 off: the status reads, 0 into the input
    // terminals, the pairs' current values, then every parameter in list order with the
    // sleep / wake pair turned round because the new sleep frequency passes the drive's
    // wake frequency. The drive refuses a wrong pair order.
    void writeAllToStoppedJov6600()
    {
        // The three flags make the drive enforce both pair orders. Its wake frequency is preset to
        // raw 300, which reads as 30.0 (see receiveAll's 1.03 row).
        QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0,
                             {"--sleep-wake-order", "--current-order", "--set", "0x0336=300"}));
        // 40.0 is above the drive's 30.0, so the wake frequency has to go out before the sleep
        // frequency.
        PARAM_LIST[97].Column[0] = 40.0f;  // 50.54
        PARAM_LIST[98].Column[0] = 45.0f;  // 50.55

        QVERIFY(TRANSMIT_ALL(0, TRANSMIT_EVERYTHING));

        // Before any parameter: two status reads, 0 written to the four input-terminal registers,
        // reads of the two pairs' second members, and another status read.
        QStringList expected = {readFrame(0x0709),      readFrame(0x0709),
                                writeFrame(0x010B, 0),  writeFrame(0x010C, 0),
                                writeFrame(0x010D, 0),  writeFrame(0x010E, 0),
                                readFrame(0x0336),      readFrame(0x0401),
                                readFrame(0x0709)};
        // Never sent: 30.26, 30.27, 40.06, 40.07 (extension I/O), 60.03 (no firmware).
        const QList<int> skipped = {35, 36, 42, 43, 105};
        // Every list entry in list order except the skipped ones, with entries 97 and 98 swapped.
        for (int n = 1; n <= PARAM_COUNT; ++n) {
            if (skipped.contains(n))
                continue;
            const int sent = n == 97 ? 98 : n == 98 ? 97 : n;
            expected.append(writeFrame(PARAM_LIST[sent].Address, rawOf(PARAM_LIST[sent])));
        }
        const QStringList sent = frames();
        QCOMPARE(sent, expected);
        // 0x01C2 = 450 written to 0x0336 comes before 0x0190 = 400 written to 0x0335.
        QVERIFY(sent.indexOf("01 06 03 36 01 C2 E9 81") < sent.indexOf("01 06 03 35 01 90 98 7C"));
        // The index must be positive, so the frame was found at all.
        QVERIFY(sent.indexOf("01 06 03 35 01 90 98 7C") > 0);
        // The four extension-I/O registers are never written.
        for (int reg : {0x0119, 0x011A, 0x0205, 0x0206})
            QVERIFY(!registersOf(FUNCTION_WRITE).contains(reg));
        QVERIFY(!driveRefusedSomething());
        QCOMPARE(testing::loggedTexts(), QStringList{"Transmitted Parameters to JOV6600"});
        QVERIFY(prompter->shown().isEmpty());
        verifyIdle();
    }

    // Every value written reaches the drive and comes back the same; what a receive does
    // not read stays as program memory had it.
    void writeAllThenReadBack_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("size");
        // Holds list numbers, not registers. For firmware 1.00 the pairs and some later entries
        // are left out as well.
        QTest::addColumn<QList<int>>("neverRead");  // list numbers
        QTest::newRow("JOV6600 1.03") << FAMILY_JOV6600 << 103 << 3 << QList<int>{35, 36, 42, 43, 105};
        QTest::newRow("JOV6600 1.00")
            << FAMILY_JOV6600 << 100 << 9
            << QList<int>{35, 36, 42, 43, 97, 98, 99, 100, 101, 102, 105, 124, 125, 126};
        QTest::newRow("WEZ6600 1.5") << FAMILY_WEZ6600 << 15 << 105 << QList<int>{};
    }
    void writeAllThenReadBack()
    {
        QFETCH(int, family);
        QFETCH(int, firmware);
        QFETCH(int, size);
        QFETCH(QList<int>, neverRead);
        QVERIFY(connectDrive(family, firmware, size));
        // Not the drive's defaults: each entry's maximum, or its last option.
        for (int n = 1; n <= PARAM_COUNT; ++n) {
            PARAM_REC& p = PARAM_LIST[n];
            // An option entry takes its last option value and every other entry its maximum,
            // rounded down to a value the register holds, so the drive takes each one.
            p.Column[0] = p.EditType == EditType::Option && !p.Strings.Value.isEmpty()
                              ? float(p.Strings.Value.last())
                              : onScale(p.Max, p.Scale, false);
        }
        const auto sent = columnsOf();
        QVERIFY(TRANSMIT_ALL(0, TRANSMIT_EVERYTHING));
        QVERIFY(!driveRefusedSomething());

        QVERIFY(REBUILD_TABLES());  // program memory back to the defaults
        const auto defaults = columnsOf();
        // Counted before the receive, so the loop below looks only at the receive's requests.
        const int framesBefore = int(frames().size());
        QVERIFY(RECEIVE_ALL(0));
        QCOMPARE(columnsOf(), defaults);  // a receive alone changes no column
        // Only this copy moves the received values into column 0, so it comes after the check that
        // the receive changed no column.
        COPY_RECEIVED_TO_COLUMN();

        int selected = 0;
        for (int n = 1; n <= PARAM_COUNT; ++n) {
            const bool selectable = IS_SELECTABLE(PARAM_LIST[n], 0);
            // An entry is received exactly when it is selectable and not in neverRead.
            QCOMPARE(IS_RECEIVED(n), selectable && !neverRead.contains(n));
            if (IS_RECEIVED(n)) {
                ++selected;
                // A received value must equal the one sent. An entry not received keeps all its
                // default columns.
                QCOMPARE(PARAM_LIST[n].Column[0], sent[size_t(n)][0]);
            } else {
                QCOMPARE(PARAM_LIST[n].Column, defaults[size_t(n)]);
            }
        }
        QList<int> readRegisters;
        const QList<Request> all = requests();
        for (int i = framesBefore; i < all.size(); ++i) {
            QCOMPARE(all[i].function, int(FUNCTION_READ));
            readRegisters.append(all[i].reg);
        }
        // Exactly one read per received entry: no retries and no extra reads.
        QCOMPARE(readRegisters.size(), selected);
        for (int n : neverRead)
            QVERIFY(!readRegisters.contains(PARAM_LIST[n].Address) || PARAM_LIST[n].Address == 0xFFFF);
        verifyIdle();
    }

    // A running drive: after Yes only the parameters that may change while it runs, no
    // terminal writes; the drive would refuse any other.
    void writeAllToRunningDrive_data()
    {
        QTest::addColumn<Button>("answer");
        QTest::newRow("Yes") << Button::Yes;
        QTest::newRow("No") << Button::No;
    }
    // The drive runs, so it would refuse any parameter that may not change while running. Yes
    // sends only those that may and returns true. No returns false after the single status read.
    void writeAllToRunningDrive()
    {
        QFETCH(Button, answer);
        QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, {"--running", "--current-order"}));
        prompter->expect(kRunningQuestion, answer);
        QCOMPARE(TRANSMIT_ALL(0, TRANSMIT_EVERYTHING), answer == Button::Yes);

        QStringList expected = {readFrame(0x0709)};
        if (answer == Button::Yes) {
            // The pairs' current values are read before the run state is known.
            expected += {readFrame(0x0709), readFrame(0x0336), readFrame(0x0401),
                         readFrame(0x0709)};
            // Expected writes in list order: changeable while running, selectable in column 0, and
            // not extension I/O.
            for (int n = 1; n <= PARAM_COUNT; ++n)
                if (PARAM_LIST[n].RunChange && IS_SELECTABLE(PARAM_LIST[n], 0) &&
                    !IS_EXTENSION_IO(n))
                    expected.append(writeFrame(PARAM_LIST[n].Address, rawOf(PARAM_LIST[n])));
        }
        QCOMPARE(frames(), expected);
        QVERIFY(!driveRefusedSomething());
        verifyIdle();
    }

    // A group transmit orders a pair by the drive's current value of its second member.
    void pairOrder_data()
    {
        // The group whose transmit is tested.
        QTest::addColumn<QString>("group");
        // List number of the pair's first member; the second is the next entry.
        QTest::addColumn<int>("first");
        // The second member's value as preset in the drive.
        QTest::addColumn<double>("driveSecond");  // -1: the second's maximum
        QTest::addColumn<double>("firstValue");   // -1: the first's minimum
        QTest::addColumn<double>("secondValue");
        // Whether the second member is expected to be written before the first.
        QTest::addColumn<bool>("secondFirst");
        QTest::newRow("sleep above the drive's wake") << "50" << 97 << 30.0 << 40.0 << 45.0 << true;
        QTest::newRow("sleep at the drive's wake") << "50" << 97 << 30.0 << 30.0 << 45.0 << false;
        QTest::newRow("sleep below the drive's wake") << "50" << 97 << 30.0 << 20.0 << 25.0 << false;
        QTest::newRow("rated current below the drive's no-load")
            << "60" << 103 << -1.0 << -1.0 << 0.0 << true;
        QTest::newRow("rated current above the drive's no-load")
            << "60" << 103 << 0.0 << -1.0 << 0.0 << false;
    }
    // Each row sets the drive's second value and the program's two new values, then expects the
    // order the drive would accept. Example: sleep 40.0 above the drive's wake 30.0 sends wake
    // first, while sleep equal to 30.0 keeps list order.
    void pairOrder()
    {
        QFETCH(QString, group);
        QFETCH(int, first);
        QFETCH(double, driveSecond);
        QFETCH(double, firstValue);
        QFETCH(double, secondValue);
        QFETCH(bool, secondFirst);
        // The limits of this size decide the currents; the drive is started with them.
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
        const PARAM_REC& a = PARAM_LIST[first];
        const PARAM_REC& b = PARAM_LIST[first + 1];
        // driveRaw is the drive value times the scale, rounded. The "%1=%2" argument puts the
        // register in decimal, so register 0x0336 with 30.0 becomes "822=300" when the scale is
        // 10.
        const double drive = driveSecond < 0 ? onScale(b.Max, b.Scale, false) : driveSecond;
        const quint16 driveRaw = quint16(std::lround(drive * double(b.Scale)));
        const float firstNew = firstValue < 0 ? onScale(a.Min, a.Scale, true) : float(firstValue);
        const quint16 firstReg = a.Address, secondReg = b.Address;

        QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0,
                             {"--sleep-wake-order", "--current-order", "--set",
                              QStringLiteral("%1=%2").arg(secondReg).arg(driveRaw)}));
        PARAM_LIST[first].Column[0] = firstNew;
        PARAM_LIST[first + 1].Column[0] = float(secondValue);
        QVERIFY(TRANSMIT_LIST(GroupSets::ofGroup(group), 0, false, false));

        const QList<int> writes = registersOf(FUNCTION_WRITE);
        // The drive's current value of the second member is read before deciding the order.
        QVERIFY(registersOf(FUNCTION_READ).contains(secondReg));
        QVERIFY(writes.contains(firstReg) && writes.contains(secondReg));
        QCOMPARE(writes.indexOf(secondReg) < writes.indexOf(firstReg), secondFirst);
        // The two writes are adjacent, whichever comes first.
        QCOMPARE(qAbs(writes.indexOf(secondReg) - writes.indexOf(firstReg)), 1);
        QVERIFY(!driveRefusedSomething());
        QCOMPARE(testing::loggedTexts(), QStringList{"Transmitted Parameters to JOV6600"});
    }

    // The sleep / wake pair is ordered, and 50.55 read, only when both are written. The
    // values would turn a whole pair round: a lone member must still go out in its place.
    void pairNotWrittenWhole_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("advanced");  // list number made advanced (L15 off), 0 none
        QTest::addColumn<QList<int>>("written");  // of 50.54 (0x0335) and 50.55 (0x0336)
        QTest::newRow("firmware without the pair") << 100 << 0 << QList<int>{};
        QTest::newRow("wake frequency not selected") << 103 << 98 << QList<int>{0x0335};
        QTest::newRow("sleep frequency not selected") << 103 << 97 << QList<int>{0x0336};
    }
    // Both pair members are set so that each would cross the drive's other value. A member made
    // advanced drops out of the group, and the other one must still go out in its list place.
    // Firmware 1.00 has neither member.
    void pairNotWrittenWhole()
    {
        QFETCH(int, firmware);
        QFETCH(int, advanced);
        QFETCH(QList<int>, written);
        QVERIFY(connectDrive(FAMILY_JOV6600, firmware, 0,
                             {"--set", "0x0335=200", "--set", "0x0336=300"}));
        if (advanced)
            PARAM_LIST[advanced].Advanced = 1;
        PARAM_LIST[97].Column[0] = 35.0f;  // above the drive's 50.55
        PARAM_LIST[98].Column[0] = 15.0f;  // below the drive's 50.54
        QVERIFY(TRANSMIT_LIST(GroupSets::ofGroup("50"), 0, false, false));

        // Only the status read: the second member is not read unless both members are written.
        QCOMPARE(registersOf(FUNCTION_READ), QList<int>{0x0709});
        const QList<int> writes = registersOf(FUNCTION_WRITE);
        QList<int> pairWrites;
        for (int reg : writes)
            if (reg == 0x0335 || reg == 0x0336)
                pairWrites.append(reg);
        QCOMPARE(pairWrites, written);
        QVERIFY(std::is_sorted(writes.begin(), writes.end()));  // list order
        // The first write of group 50 is expected at 0x0300.
        QCOMPARE(writes.first(), 0x0300);
        QVERIFY(!driveRefusedSomething());
    }

    void receiveAll_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("read");
        QTest::addColumn<QList<int>>("notRead");
        // The list entry whose register the simulator presets.
        QTest::addColumn<int>("presetList");
        // Raw value preset in the drive for that entry, expected back in Active as presetValue.
        // For example, WEZ entry 6 at raw 5000 reads as 50.0.
        QTest::addColumn<int>("presetRaw");
        QTest::addColumn<float>("presetValue");
        QTest::newRow("JOV6600 1.00")
            << FAMILY_JOV6600 << 100 << 0 << QList<int>{0x0000, 0x0303, 0x060E}
            << QList<int>{0x0119, 0x011A, 0x0205, 0x0206, 0x0335, 0x0336, 0x0402, 0x050A}
            << 47 << 555 << 55.5f;
        QTest::newRow("JOV6600 1.03")
            << FAMILY_JOV6600 << 103 << 0 << QList<int>{0x0335, 0x0336, 0x050A}
            << QList<int>{0x0119, 0x011A, 0x0205, 0x0206, 0x0402} << 98 << 300 << 30.0f;
        QTest::newRow("WEZ6600 reads its list numbers 35, 36, 42, 43")
            << FAMILY_WEZ6600 << 15 << 105 << QList<int>{0x0303, 0x0400, 0x0406, 0x0500}
            << QList<int>{0xFFFF} << 6 << 5000 << 50.0f;
    }
    // Checks which registers a receive reads, that it reads them in list order, that it writes
    // nothing, and that it fills Active while every column stays as it was.
    void receiveAll()
    {
        QFETCH(int, family);
        QFETCH(int, firmware);
        QFETCH(int, size);
        QFETCH(QList<int>, read);
        QFETCH(QList<int>, notRead);
        QFETCH(int, presetList);
        QFETCH(int, presetRaw);
        QFETCH(float, presetValue);
        DRIVE_FAMILY = family;
        DRIVE_SIZE = size;
        // Tables are built for this family and size first, so presetReg comes from the right list
        // before the drive is started.
        QVERIFY(REBUILD_TABLES());
        const quint16 presetReg = PARAM_LIST[presetList].Address;
        QVERIFY(connectDrive(family, firmware, size,
                             {"--set", QStringLiteral("%1=%2").arg(presetReg).arg(presetRaw)}));
        const auto before = columnsOf();
        QVERIFY(RECEIVE_ALL(0));
        QCOMPARE(columnsOf(), before);
        QCOMPARE(PARAM_LIST[presetList].Active, presetValue);
        QVERIFY(IS_RECEIVED(presetList));

        QVERIFY(registersOf(FUNCTION_WRITE).isEmpty());
        const QList<int> regs = registersOf(FUNCTION_READ);
        // Exactly one read per received entry.
        QCOMPARE(regs.size(), RECEIVED_COUNT());
        for (int reg : read)
            QVERIFY2(regs.contains(reg), qPrintable(QString::number(reg, 16)));
        for (int reg : notRead)
            QVERIFY2(!regs.contains(reg), qPrintable(QString::number(reg, 16)));
        // In list order.
        int last = 0;
        // Maps each read register back to its list number by a linear search. The list numbers
        // must strictly increase, which also rules out repeated reads.
        for (int reg : regs) {
            int n = 1;
            while (n <= PARAM_COUNT && PARAM_LIST[n].Address != reg)
                ++n;
            QVERIFY(n > last);
            last = n;
        }
        // A receive without errors adds no event log line.
        QVERIFY(eventLog().lines().isEmpty());
        verifyIdle();
    }

    // The progress window's Abort stops the transfer before its next request; program
    // memory keeps its columns, and the user is told what the drive and program memory hold.
    void abortMidList_data()
    {
        QTest::addColumn<bool>("transmit");
        QTest::newRow("receive") << false;
        QTest::newRow("transmit") << true;
    }
    // Counts only the progress updates that name a parameter. At the fifth it records how many
    // requests the drive has seen and presses Abort. No request may follow. For a write, the four
    // terminal writes come first, so the box names 20.05 as the fifth parameter written.
    void abortMidList()
    {
        QFETCH(bool, transmit);
        QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0));
        const auto before = columnsOf();
        int steps = 0;
        int framesAtAbort = -1;
        // The connection handle is kept so that disconnect runs before the function returns. The
        // lambda captures locals by reference.
        const auto hook = connect(&transferStatus(), &TransferStatus::changed, this, [&] {
            if (transferStatus().parameterText().isEmpty() || ++steps != 5)
                return;
            framesAtAbort = sim->requestsSeen();
            transferStatus().abortPressed();
        });
        // A write is stopped before 30.12..30.15 are written again.
        const QString told =
            transmit ? kWriteStopped +
                           "\r5 parameters were written; the last one written was 20.05 Motor "
                           "Rated Current.\r" +
                           kMixedSet + '\r' + kTerminalsLeftAtZero
                     : kReadStopped;
        prompter->expect(told);
        const bool result = transmit ? TRANSMIT_ALL(0, TRANSMIT_EVERYTHING) : RECEIVE_ALL(0);
        disconnect(hook);
        QVERIFY(!result);
        QVERIFY(TRANSFER_ABORT);
        QVERIFY(framesAtAbort > 0);
        QCOMPARE(sim->requestsSeen(), framesAtAbort);
        QCOMPARE(columnsOf(), before);
        // A receive stopped at the fifth step has received exactly five entries.
        if (!transmit)
            QCOMPARE(RECEIVED_COUNT(), 5);
        QCOMPARE(testing::loggedTexts(), QStringList{logLine(told)});
        verifyIdle();
    }

    // A read the drive refuses, skipped by Ignore (or option L22): logged, the entry kept,
    // and the receive goes on with the next register.
    void ignoredRead_data()
    {
        QTest::addColumn<bool>("optionL22");
        QTest::newRow("Ignore in the dialog") << false;
        QTest::newRow("option L22") << true;
    }
    // The drive answers every read of 0x0303 with an exception. The dialog's Ignore, or option L22
    // without any dialog, skips the entry. Both paths log the error and the IGNORED line.
    void ignoredRead()
    {
        QFETCH(bool, optionL22);
        QVERIFY(connectDrive(FAMILY_JOV6600, 100, 0, {"--fail", "exception=2@reg=0x0303"}));
        OPTION_IGNORE_COMM_ERRORS = optionL22;
        const QString message = QStringLiteral("50.04 Maximum Output Frequency (M)\r") +
                                REPLY_FAULT_TEXT(ReplyFault::Short, false, FAMILY_JOV6600);
        if (!optionL22)
            prompter->expect(ERROR_DETECTED_TEXT(message, CAUSE_BAD_REPLY), Button::Ignore);
        // This value is planted to show the failed read neither overwrites Active nor reaches the
        // column.
        PARAM_LIST[47].Active = 123;  // whatever it holds stays out of program memory
        QVERIFY(RECEIVE_ALL(0));
        COPY_RECEIVED_TO_COLUMN();

        QCOMPARE(testing::loggedTexts(),
                 (QStringList{QStringLiteral("Communication Error: ") + logLine(message),
                              QStringLiteral("Parameter receive error NO#: 50.04 Maximum Output "
                                             "Frequency (M)\t IGNORED!")}));
        const QList<int> regs = registersOf(FUNCTION_READ);
        // The register is tried REQUEST_ATTEMPTS times before being skipped, and the next read is
        // 0x0304.
        QCOMPARE(regs.count(0x0303), REQUEST_ATTEMPTS);
        QCOMPARE(regs[regs.lastIndexOf(0x0303) + 1], 0x0304);
        QVERIFY(!IS_RECEIVED(47));
        QCOMPARE(PARAM_LIST[47].Active, 123.0f);
        QCOMPARE(PARAM_LIST[47].Column[0], PARAM_LIST[47].Default);
        QVERIFY(IS_RECEIVED(48));
    }

    // Option L2 asks before the drive is touched, once.
    void confirmDriveChange_data()
    {
        QTest::addColumn<Button>("answer");
        QTest::newRow("Cancel") << Button::Cancel;
        QTest::newRow("Yes") << Button::Yes;
    }
    // The question follows the first status read and comes before any write. Cancel leaves that
    // read as the only frame. Yes goes on with another status read and then the first terminal
    // write.
    void confirmDriveChange()
    {
        QFETCH(Button, answer);
        QVERIFY(connectDrive(FAMILY_JOV6600, 100, 0));
        OPTION_CONFIRM_DRIVE_CHANGE = true;
        prompter->expect(QStringLiteral("Change drive parameter values?"), answer);
        QCOMPARE(TRANSMIT_ALL(0, TRANSMIT_EVERYTHING), answer == Button::Yes);
        const QStringList sent = frames();
        if (answer == Button::Yes) {
            QCOMPARE(sent.mid(0, 3),
                     (QStringList{readFrame(0x0709), readFrame(0x0709), writeFrame(0x010B, 0)}));
        } else {
            QCOMPARE(sent, QStringList{readFrame(0x0709)});
        }
        verifyIdle();
    }

    // A write that fails after the input terminals were set to 0: the user is told which,
    // in the same box that says no parameter got its value.
    void failedWriteNamesTerminalsLeftAtZero()
    {
        // The drive stays silent for register 0x0000. The four terminal writes succeed, then
        // 0x0000 is tried REQUEST_ATTEMPTS times. Abort leaves the terminals at 0, and the final
        // box names them.
        QVERIFY(connectDrive(FAMILY_JOV6600, 100, 0, {"--fail", "silence@reg=0x0000"}));
        prompter->expect(ERROR_DETECTED_TEXT(REPLY_FAULT_TEXT(ReplyFault::NoReply, true,
                                                              FAMILY_JOV6600),
                                             CAUSE_NO_REPLY),
                         Button::Abort);
        prompter->expect(kWriteStopped + "\rNo parameter was written from program memory.\r" +
                         kMixedSet + '\r' + kTerminalsLeftAtZero);
        QVERIFY(!TRANSMIT_ALL(0, TRANSMIT_EVERYTHING));
        QVERIFY(TRANSFER_ABORT);
        const QList<int> writes = registersOf(FUNCTION_WRITE);
        QCOMPARE(writes, (QList<int>{0x010B, 0x010C, 0x010D, 0x010E} + QList<int>(REQUEST_ATTEMPTS, 0)));
        verifyIdle();
    }

    // A write stopped by a failed request (answered Abort) says how many parameters got
    // their values, which was the last, and that the drive holds a mixed set; one box, one
    // log line after the error's own.
    void stoppedWriteSaysWhatTheDriveHolds_data()
    {
        QTest::addColumn<QString>("group");    // empty: Write all
        QTest::addColumn<QString>("failure");  // of the simulated drive
        QTest::addColumn<QString>("error");    // the message of "Error Detected"
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("told");
        // Register of the last write request sent, or -1 when no write was sent.
        QTest::addColumn<int>("lastWrite");  // the register of the failed write; -1: none
        const QString refused = QStringLiteral("Write-in Error reported by the JOV6600!");
        const QString lastIs5004 = QStringLiteral(
            "parameters were written; the last one written was 50.04 Maximum Output Frequency "
            "(M).");
        // 20.01..20.09, 30.01..30.25 and 40.01..40.05 (not the extension terminals), then
        // 50.01..50.04.
        QTest::newRow("Write all, 50.05 refused")
            << QString() << "exception=3@reg=0x0304"
            << "50.05 Motor Nameplate Frequency (M)\r" + refused << CAUSE_DRIVE_REFUSED
            << kWriteStopped + "\r43 " + lastIs5004 + '\r' + kMixedSet << 0x0304;
        // Within group 50, four parameters go out before 50.05.
        QTest::newRow("group 50, 50.05 refused")
            << "50" << "exception=3@reg=0x0304"
            << "50.05 Motor Nameplate Frequency (M)\r" + refused << CAUSE_DRIVE_REFUSED
            << kWriteStopped + "\r4 " + lastIs5004 + '\r' + kMixedSet << 0x0304;
        QTest::newRow("group 50, 50.02 refused")
            << "50" << "exception=3@reg=0x0301"
            << "50.02 Source of Operation Command\r" + refused << CAUSE_DRIVE_REFUSED
            << kWriteStopped + "\r1 parameter was written: 50.01 Source of Master Frequency.\r" +
                   kMixedSet
            << 0x0301;
        // The failing register is still the last write sent, but no parameter is counted as
        // written.
        QTest::newRow("group 50, 50.01 silent")
            << "50" << "silence@reg=0x0300"
            << REPLY_FAULT_TEXT(ReplyFault::NoReply, true, FAMILY_JOV6600) << CAUSE_NO_REPLY
            << kWriteStopped + '\r' + kNothingWritten << 0x0300;
        // The status read fails before any write, so no write request exists.
        QTest::newRow("Write all, run state unread")
            << QString() << "silence@reg=0x0709"
            << REPLY_FAULT_TEXT(ReplyFault::NoReply, false, FAMILY_JOV6600) << CAUSE_NO_REPLY
            << kWriteStopped + '\r' + kNothingWritten << -1;
    }
    // Two boxes in order: Error Detected answered Abort, then the summary. The log holds the error
    // line and then the summary, each with '\r' turned into spaces.
    void stoppedWriteSaysWhatTheDriveHolds()
    {
        QFETCH(QString, group);
        QFETCH(QString, failure);
        QFETCH(QString, error);
        QFETCH(int, category);
        QFETCH(QString, told);
        QFETCH(int, lastWrite);
        QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, {"--fail", failure}));
        prompter->expect(ERROR_DETECTED_TEXT(error, category), Button::Abort).expect(told);
        QVERIFY(!(group.isEmpty() ? TRANSMIT_ALL(0, TRANSMIT_EVERYTHING)
                                  : TRANSMIT_LIST(GroupSets::ofGroup(group), 0, false, false)));

        QCOMPARE(testing::loggedTexts(),
                 (QStringList{QStringLiteral("Communication Error: ") + logLine(error),
                              logLine(told)}));
        const QList<int> writes = registersOf(FUNCTION_WRITE);
        QCOMPARE(writes.isEmpty() ? -1 : writes.last(), lastWrite);
        // A refusal note from the drive is allowed only in rows whose cause is the drive refusing.
        QVERIFY(!driveRefusedSomething() || category == CAUSE_DRIVE_REFUSED);
        verifyIdle();
    }

    // Abort in "Error Detected" during Read all: the window named the parameter that did
    // not answer, and program memory keeps every value it had.
    void abortedReadLeavesProgramMemory()
    {
        // The drive is silent for 0x0303. After Abort the receive stops on that register, and no
        // column changes.
        QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, {"--fail", "silence@reg=0x0303"}));
        const QString error = QStringLiteral("50.04 Maximum Output Frequency (M)\r") +
                              REPLY_FAULT_TEXT(ReplyFault::NoReply, false, FAMILY_JOV6600);
        prompter->expect(ERROR_DETECTED_TEXT(error, CAUSE_NO_REPLY), Button::Abort)
            .expect(kReadStopped);
        const auto before = columnsOf();
        QVERIFY(!RECEIVE_ALL(0));
        QCOMPARE(columnsOf(), before);
        QCOMPARE(testing::loggedTexts(),
                 (QStringList{QStringLiteral("Communication Error: ") + logLine(error),
                              logLine(kReadStopped)}));
        QCOMPARE(registersOf(FUNCTION_READ).last(), 0x0303);
        verifyIdle();
    }

    // A table fault on the last entry read still fails the receive.
    void tableFaultFailsTheReceive()
    {
        // Entry 131 is made a number with a scale of 0. Its register, 0x060E, is still read, and
        // then the receive reports the table fault, stops and sets TRANSFER_ABORT.
        QVERIFY(connectDrive(FAMILY_JOV6600, 100, 0));
        PARAM_REC& last = PARAM_LIST[131];  // 80.15
        last.EditType = EditType::Number;
        last.Scale = 0;
        prompter->expect(QStringLiteral("Parameter table entry error! 80-15 Automatic Display Scroll"))
            .expect(kReadStopped);
        QVERIFY(!RECEIVE_ALL(0));
        QVERIFY(TRANSFER_ABORT);
        QCOMPARE(registersOf(FUNCTION_READ).last(), 0x060E);
        verifyIdle();
    }

    // A value no register can hold is refused before it goes out.
    void unsendableValueStopsTheTransmit()
    {
        // 7000.0 at a scale of 10 is 70000, more than 16 bits hold, so the value is refused before
        // any frame for it. Only 20.01 (0x0000) was written before.
        QVERIFY(connectDrive(FAMILY_JOV6600, 100, 0));
        PARAM_LIST[2].Column[0] = 7000.0f;  // 20.02 at scale 10: 70000
        prompter->expect(QStringLiteral("Parameter value cannot be sent to the drive: 20-02 Motor "
                                        "Nameplate Voltage\r7000.0 does not fit a drive register."));
        prompter->expect(kWriteStopped +
                         "\r1 parameter was written: 20.01 Motor Nameplate Frequency.\r" +
                         kMixedSet);
        QVERIFY(!TRANSMIT_LIST(GroupSets::ofGroup("20"), 0, false, false));
        QVERIFY(TRANSFER_ABORT);
        QCOMPARE(registersOf(FUNCTION_WRITE), QList<int>{0x0000});
        verifyIdle();
    }

    void singleParameter_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("listNo");
        // None means option L2 is off and no question is expected.
        QTest::addColumn<Button>("confirmation");  // None: option L2 off
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("written");
        QTest::newRow("stopped drive") << 100 << false << 47 << Button::None << QString() << true << true;
        QTest::newRow("confirmed") << 100 << false << 47 << Button::Yes << QString() << true << true;
        QTest::newRow("cancelled") << 100 << false << 47 << Button::Cancel << QString() << false << false;
        QTest::newRow("running, may change") << 100 << true << 55 << Button::None << QString() << true << true;
        QTest::newRow("running, may not change")
            << 100 << true << 47 << Button::None
            << QStringLiteral("This parameter cannot be changed during running") << true << false;
        QTest::newRow("not in the firmware")
            << 100 << false << 97 << Button::None
            << QStringLiteral("This parameter is currently not active") << true << false;
    }
    // The value is set to its rounded-down maximum so the drive accepts it when allowed.
    void singleParameter()
    {
        QFETCH(int, firmware);
        QFETCH(bool, running);
        QFETCH(int, listNo);
        QFETCH(Button, confirmation);
        QFETCH(QString, message);
        QFETCH(bool, result);
        QFETCH(bool, written);
        QVERIFY(connectDrive(FAMILY_JOV6600, firmware, 0,
                             running ? QStringList{"--running"} : QStringList{}));
        OPTION_CONFIRM_DRIVE_CHANGE = confirmation != Button::None;
        if (confirmation != Button::None)
            prompter->expect(QStringLiteral("Change drive parameter value?"), confirmation);
        if (!message.isEmpty())
            prompter->expect(message);
        PARAM_REC& p = PARAM_LIST[listNo];
        p.Column[0] = onScale(p.Max, p.Scale, false);
        QCOMPARE(TRANSMIT_PARAMETER(listNo, 0), result);

        // Cancel comes before the status read, so no frame at all is sent. A write follows only
        // when the parameter may be written.
        QStringList expected;
        if (confirmation != Button::Cancel)
            expected.append(readFrame(0x0709));
        if (written)
            expected.append(writeFrame(p.Address, rawOf(p)));
        QCOMPARE(frames(), expected);
        // The single-parameter line is logged only when the write went out.
        QCOMPARE(testing::loggedTexts(),
                 written ? QStringList{QStringLiteral("Transmitted single parameter no: ") +
                                       DOTTED_DESIGNATION(p) + ' ' + p.Name}
                         : QStringList{});
        QVERIFY(!transferStatus().shown());
    }

    void driveMatchesProgram_data()
    {
        // Both columns list family, firmware and size.
        QTest::addColumn<QList<int>>("drive");    // family, firmware, size
        QTest::addColumn<QList<int>>("program");  // family, firmware, size
        QTest::addColumn<bool>("standardSoftware");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QList<Button>>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("excludeSize");
        // Expected values of the two exclude flags after the check; the case sets both to true
        // first.
        QTest::addColumn<bool>("excludeMotor");
        const QString otherFamily = QStringLiteral(
            "Parameters can only be transmitted to a drive from the same product type. The "
            "product type currently selected in this program is the JOV6600 and the drive that "
            "is currently connected is the WEZ6600. Please use the drive selection function to "
            "change the product type to the WEZ6600 before using this function.");
        const QString newer = QStringLiteral("Firmware Version does not match Firmware Version "
                                             "selected in Program! Proceed anyway?");
        const QString older = QStringLiteral("Firmware Version does not match Firmware Version "
                                             "selected in Program!, use Drive Setup to change "
                                             "Firmware Version.");
        const QString otherSize = QStringLiteral(
            "Drive Model/Class Type does not match Drive Model/Class Selected in Program!\r"
            "Transmit drive independent parameters only? ");
        const QString sizeWarning = QStringLiteral(
            "Please take into account that certain parameters are drive size dependent (e.g. "
            "motor settings).\rOnce the drive has been programmed, download and save the "
            "settings.");
        const QList<int> jov103size8{0, 103, 8};
        QTest::newRow("same drive") << jov103size8 << jov103size8 << false << QStringList()
                                    << QList<Button>() << true << false << false;
        QTest::newRow("other family") << QList<int>{1, 15, 103} << jov103size8 << false
                                      << QStringList{otherFamily} << QList<Button>{Button::Ok}
                                      << false << false << false;
        // Program firmware 102 is older than the drive's 103, which leads to the Proceed question.
        QTest::newRow("newer firmware, go on")
            << jov103size8 << QList<int>{0, 102, 8} << false << QStringList{newer}
            << QList<Button>{Button::Yes} << true << false << false;
        QTest::newRow("newer firmware, stop")
            << jov103size8 << QList<int>{0, 102, 8} << false << QStringList{newer}
            << QList<Button>{Button::No} << false << false << false;
        // The drive's 101 is older than the program's 103: refused with only an Ok.
        QTest::newRow("older firmware") << QList<int>{0, 101, 8} << jov103size8 << false
                                        << QStringList{older} << QList<Button>{Button::Ok} << false
                                        << false << false;
        QTest::newRow("standard software ignores the firmware")
            << QList<int>{0, 101, 8} << QList<int>{0, 0, 8} << true << QStringList()
            << QList<Button>() << true << false << false;
        QTest::newRow("other size of the same class")
            << jov103size8 << QList<int>{0, 103, 9} << false << QStringList{otherSize, sizeWarning}
            << QList<Button>{Button::Yes, Button::Yes} << true << true << true;
        QTest::newRow("other class") << QList<int>{0, 103, 2} << jov103size8 << false
                                     << QStringList{otherSize, sizeWarning}
                                     << QList<Button>{Button::Yes, Button::Yes} << true << true
                                     << false;
        QTest::newRow("other size, not independent ones only")
            << jov103size8 << QList<int>{0, 103, 9} << false << QStringList{otherSize}
            << QList<Button>{Button::Abort} << false << false << false;
        QTest::newRow("other size, abort at the warning")
            << jov103size8 << QList<int>{0, 103, 9} << false << QStringList{otherSize, sizeWarning}
            << QList<Button>{Button::Yes, Button::Abort} << false << true << true;
    }
    // startDrive, not connectDrive, so the program's selection can differ from the drive's. The
    // flags start true so that a check clearing them shows. The check must write nothing.
    void driveMatchesProgram()
    {
        QFETCH(QList<int>, drive);
        QFETCH(QList<int>, program);
        QFETCH(bool, standardSoftware);
        QFETCH(QStringList, questions);
        QFETCH(QList<Button>, answers);
        QFETCH(bool, result);
        QFETCH(bool, excludeSize);
        QFETCH(bool, excludeMotor);
        QVERIFY(startDrive(drive[0], drive[1], drive[2], {}));
        DRIVE_FAMILY = program[0];
        DRIVE_SIZE = program[2];
        QVERIFY(REBUILD_TABLES());
        FIRMWARE_VERSION = quint16(program[1]);
        OPTION_STANDARD_SOFTWARE = standardSoftware;
        for (int i = 0; i < questions.size(); ++i)
            prompter->expect(questions[i], answers[i]);
        EXCLUDE_SIZE_DEPENDENT = EXCLUDE_MOTOR_DEPENDENT = true;
        QCOMPARE(CHECK_DRIVE_MATCHES_PROGRAM(1), result);
        QCOMPARE(EXCLUDE_SIZE_DEPENDENT, excludeSize);
        QCOMPARE(EXCLUDE_MOTOR_DEPENDENT, excludeMotor);
        QVERIFY(registersOf(FUNCTION_WRITE).isEmpty());
    }

    // A drive of another size, both size questions answered Yes: what each mode of the
    // check leaves out follows the two sizes' voltage classes. A group transmit always
    // leaves out the size-dependent parameters and, within one class, the motor-dependent
    // ones too; Write all leaves out only the motor-dependent ones within one class, only
    // the size-dependent ones across classes. (A size outside the catalogue is refused by
    // the scan before the classes are compared.)
    void sizeMismatchByVoltageClass_data()
    {
        // The program's size. The drive is given driveSize through its 0x0602 register.
        QTest::addColumn<int>("programSize");
        QTest::addColumn<int>("driveSize");
        QTest::addColumn<bool>("transmitExcludesMotor");
        QTest::addColumn<int>("writeAllType");
        const int motor = TRANSMIT_WITHOUT_MOTOR_DEPENDENT, size = TRANSMIT_WITHOUT_SIZE_DEPENDENT;
        QTest::newRow("230 V: 0 and 5") << 0 << 5 << true << motor;
        QTest::newRow("460 V: 13 and 8") << 13 << 8 << true << motor;
        QTest::newRow("compact: 22 and 20") << 22 << 20 << true << motor;
        QTest::newRow("230 V and 460 V: 5 and 8") << 5 << 8 << false << size;
        QTest::newRow("230 V and compact: 2 and 21") << 2 << 21 << false << size;
        QTest::newRow("compact and 230 V: 20 and 0") << 20 << 0 << false << size;
    }
    // Runs the two checks one after the other on the same drive, with differently worded
    // questions. The scanned size must be the drive's. The group check always excludes the
    // size-dependent parameters. The write-all check yields a transmit type that depends on
    // whether the two sizes share a voltage class.
    void sizeMismatchByVoltageClass()
    {
        QFETCH(int, programSize);
        QFETCH(int, driveSize);
        QFETCH(bool, transmitExcludesMotor);
        QFETCH(int, writeAllType);
        QVERIFY(connectDrive(FAMILY_JOV6600, 103, programSize,
                             {"--set", QStringLiteral("0x0602=%1").arg(driveSize)}));

        prompter
            ->expect("Drive Model/Class Type does not match Drive Model/Class Selected in "
                     "Program!\rTransmit drive independent parameters only? ",
                     Button::Yes)
            .expect("Please take into account that certain parameters are drive size dependent "
                    "(e.g. motor settings).\rOnce the drive has been programmed, download and "
                    "save the settings.",
                    Button::Yes);
        QVERIFY(CHECK_DRIVE_MATCHES_PROGRAM(1));
        QCOMPARE(SCANNED_SIZE, driveSize);
        QVERIFY(EXCLUDE_SIZE_DEPENDENT);
        QCOMPARE(EXCLUDE_MOTOR_DEPENDENT, transmitExcludesMotor);

        prompter
            ->expect("Drive Model/Class Type does not match Drive Model/Class Selected in this "
                     "program!\rTransmit drive independent parameters only? \r\r",
                     Button::Yes)
            .expect("Please take into account that some parameters are drive size dependent "
                    "(e.g. motor settings).\rOnce the drive has been programmed, download and "
                    "save the settings to disk.\r\rContinue?",
                    Button::Yes);
        const DriveCheck check = CHECK_DRIVE_FOR_WRITE(DriveCheckMode::WriteAll);
        QCOMPARE(check.result, DriveCheckResult::GoOn);
        QCOMPARE(check.transmitType(), writeAllType);
        QVERIFY(registersOf(FUNCTION_WRITE).isEmpty());
    }

    // One read of 0x0303 returns the raw 1234 unchanged.
    void readDriveMaxFrequency()
    {
        QVERIFY(connectDrive(FAMILY_JOV6600, 100, 0, {"--set", "0x0303=1234"}));
        quint16 raw = 0;
        QVERIFY(READ_DRIVE_MAX_FREQUENCY(raw));
        QCOMPARE(raw, quint16(1234));
        QCOMPARE(frames(), QStringList{readFrame(0x0303)});
    }

    // The simulated drive refuses what a drive would.
    void simulatorRefuses_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("taken");
        // For register 0x0303 at firmware 103 the drive takes 500..4000, as the rows with 4001 and
        // 499 show.
        const QStringList plain = {"--firmware", "103"};
        QTest::newRow("inside the limits") << plain << 0x0303 << 4000 << true;
        QTest::newRow("above the maximum") << plain << 0x0303 << 4001 << false;
        QTest::newRow("below the minimum") << plain << 0x0303 << 499 << false;
        QTest::newRow("running, may change") << (plain + QStringList{"--running"}) << 0x030B << 500 << true;
        QTest::newRow("running, may not change") << (plain + QStringList{"--running"}) << 0x0303 << 600 << false;
        QTest::newRow("sleep above wake, not enforced") << plain << 0x0335 << 400 << true;
        QTest::newRow("sleep above wake") << (plain + QStringList{"--sleep-wake-order"}) << 0x0335 << 400 << false;
        QTest::newRow("wake below sleep")
            << (plain + QStringList{"--sleep-wake-order", "--set", "0x0335=100"}) << 0x0336 << 50 << false;
        // Size 0: rated current 0.8..3.0 A, no-load current 0..2.5 A.
        QTest::newRow("rated current below no-load")
            << (plain + QStringList{"--current-order", "--set", "0x0401=20"}) << 0x0400 << 19 << false;
        QTest::newRow("rated current at no-load")
            << (plain + QStringList{"--current-order", "--set", "0x0401=20"}) << 0x0400 << 20 << true;
        QTest::newRow("no-load above rated current")
            << (plain + QStringList{"--current-order", "--set", "0x0400=15"}) << 0x0401 << 16 << false;
        // Firmware 1.02 has no 0x0335, so even a value of 0 is refused.
        QTest::newRow("parameter of a later firmware") << QStringList{"--firmware", "102"} << 0x0335 << 0 << false;
    }
    // Starts the simulator with only the row's options and opens the port on its device, without
    // changing the program's selection. The quiet write returns whether the drive took the value.
    void simulatorRefuses()
    {
        QFETCH(QStringList, options);
        QFETCH(int, reg);
        QFETCH(int, value);
        QFETCH(bool, taken);
        QVERIFY(sim->start(options).isEmpty());
        portLine().device = sim->device;
        QVERIFY(OPEN_PORT());
        QCOMPARE(WRITE_REGISTER_QUIET(1, quint16(reg), quint16(value)), taken);
    }
};

QTEST_GUILESS_MAIN(TestTransferDriveSim)
#include "tst_transfer_drivesim.moc"
