// Group and single transmits of the group windows against tools/drivesim: what reaches
// the drive, that program memory stays as it was, the maximum-frequency checks with
// their exact frame sequences, group 30's question before its terminals are touched, and
// a window that cannot start a second transmit while one runs.

#include "DriveSimCase.h"
#include "EditingFixture.h"
#include "FastPacing.h"
#include "FrameText.h"
#include "ScriptedPrompter.h"
#include "editing/GroupWindow.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/SerialTransport.h"
#include "link/Transfer.h"
#include "model/ListNumbers.h"
#include "model/ParameterValues.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using platform::Button;
using testing::param;

namespace {

// init() copies this into RESPONSE_DELAY before every case, so each case starts from the same
// delay whatever the case before it set.
constexpr int kResponseDelay = 15;

using testing::hex;
using testing::readFrame;
using testing::writeFrame;

// The writes a group transmit makes of program memory as it stands, in list order.
QStringList groupWrites(const QString& group)
{
    QStringList out;
    // Walks list numbers 1 through PARAM_COUNT inclusive, so PARAM_LIST is indexed from 1 here. A
    // frame is added only for parameters of the group that IS_SELECTABLE accepts for column 0,
    // that are not extension I/O and that convert to a raw value. The loop's order is the order
    // the writes are expected in.
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        const PARAM_REC& p = PARAM_LIST[n];
        // raw starts at 0 and is filled by VALUE_TO_RAW. Because the conversion is the last test
        // in the condition, a parameter whose conversion fails adds no frame.
        quint16 raw = 0;
        if (p.Group == group && IS_SELECTABLE(p, 0) && !IS_EXTENSION_IO(n) &&
            VALUE_TO_RAW(p, 0, raw))
            out.append(writeFrame(p.Address, raw));
    }
    return out;
}

void typeInto(GroupWindow& w, const QString& field, const QString& text)
{
    // A missing field, or one that is not a QLineEdit, leaves edit null. QVERIFY then fails the
    // case but returns only from this helper, so the caller carries on.
    auto* edit = qobject_cast<QLineEdit*>(w.control(field));
    QVERIFY(edit);
    // Selecting everything first makes the typed text replace the field's value instead of being
    // inserted next to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The four ways the maximum-frequency question can end, one data row each: the three answers, and
// a read of the drive's maximum that fails, so the question itself is never shown.
enum class MaximumAnswer { Yes, No, Abort, ReadFails };

}  // namespace

// Needed so the enum can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(MaximumAnswer)

class TestGroupTransmit : public QObject, private testing::DriveSimCase {
    Q_OBJECT

private:
    testing::FastPacing pacing;

    // The tables are initialised once and then kept. The firmware number is turned into a position
    // in the family's list; a negative position or a failed selection returns false before
    // online() is tried. online() gets the drive's own options followed by extra, and success also
    // needs PORT_ONLINE afterwards. Most cases here use family JOV6600, firmware 103, size 0.
    bool connectDrive(int family, int firmware, int size, const QStringList& extra = {})
    {
        if (!TABLES_INITIALISED())
            INITIALIZE_TABLES();
        const int position = FAMILY_FIRMWARE_POSITION(family, quint32(firmware));
        if (position < 0 || !testing::selectDrive(family, size, position))
            return false;
        return online(driveOptions(family, firmware, size) + extra) && PORT_ONLINE;
    }

    std::unique_ptr<GroupWindow> window(int family, const QString& group)
    {
        // The window is built from the family's table for the group and filled by SHOW_GROUP. It
        // is made the active window so that the key clicks of typeInto reach its fields.
        auto w = std::make_unique<GroupWindow>(*GROUP_WINDOW_TABLE(family, group));
        w->SHOW_GROUP();
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    // Every frame the simulator logged under "RX", in order, including those of the drive scan
    // made while connecting.
    QStringList frames() const { return sim->logged(QStringLiteral("RX")); }
    // What was sent from the first request for `reg` on (the drive scan comes before).
    QStringList framesFrom(const QString& first) const
    {
        // indexOf finds only the first occurrence, so a request repeated later does not move the
        // start. If the frame never appears the result is empty, and any comparison with a
        // non-empty expectation fails.
        const QStringList all = frames();
        const int i = int(all.indexOf(first));
        return i < 0 ? QStringList{} : all.mid(i);
    }
    QStringList writes() const
    {
        // Keeps only the logged frames that begin with "01 06", the ones this file counts as
        // writes. Reads and the scan's requests are left out, so the counts below see only writes.
        QStringList out;
        for (const QString& f : frames())
            if (f.startsWith(QStringLiteral("01 06")))
                out.append(f);
        return out;
    }

private slots:
    void initTestCase()
    {
        installSerialTransport(nullptr);
    }
    // These options and flags are globals shared by every case. They are put back here because a
    // case that changes them would otherwise leave them set for the next one.
    void init()
    {
        beginCase();
        RESPONSE_DELAY = kResponseDelay;
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_SCAN_INFO_DIALOG = false;
        OPTION_IGNORE_COMM_ERRORS = false;
        TRANSFER_ABORT = false;
        COMM_BUSY = false;
    }
    void cleanup()
    {
        endCase();
    }

    void groupTransmitSendsShownValues();
    void windowWaitsWhileItTransmits();
    void wezGroup09SendsOnlyItsGroup();
    void presetFrequenciesAgainstTheDrivesMaximum_data();
    void presetFrequenciesAgainstTheDrivesMaximum();
    void group30AsksBeforeZeroingTerminals();
    void group30NamesTerminalsLeftAtZero();
    void jogRaiseNeverLowersTheMaximum();
    void frequencyAgainstTheLowerMaximum_data();
    void frequencyAgainstTheLowerMaximum();
    void singleTransmitSendsTheRow();
    void singleTransmitRefusals_data();
    void singleTransmitRefusals();
};

// "Transmit Group" after a change without Ok: the drive gets shown value x scale, program
// memory keeps its value, the change flags are set.
void TestGroupTransmit::groupTransmitSendsShownValues()
{
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0));
    auto w = window(FAMILY_JOV6600, "20");
    QVERIFY(w->findChild<QPushButton*>("Transmit")->isEnabled());
    // Program memory holds 60 for 20.01. Typing 50 changes only the field, since no Ok is pressed.
    typeInto(*w, "A20_01", "50");
    w->findChild<QPushButton*>("Transmit")->click();

    // After the transmit, program memory still holds 60, yet PARAMS_MODIFIED is set.
    QCOMPARE(param("20", 1).Column[0], 60.0f);
    QVERIFY(PARAMS_MODIFIED);
    // Program memory is set to the shown 50 only so that groupWrites, which reads program memory,
    // yields the frames the window sent. The first of them carries 500 to register 0x0000, which
    // is 50 times a scale of 10.
    PARAM_LIST[JOV_QUICK_NAMEPLATE_FREQUENCY].Column[0] = 50.0f;  // what was shown
    QCOMPARE(writes(), groupWrites("20"));
    QCOMPARE(writes().first(), writeFrame(0x0000, 500));
    // Once the transmit is over, the busy flag is clear and Ok can be used again.
    QVERIFY(!COMM_BUSY);
    QVERIFY(w->findChild<QPushButton*>("F3OK")->isEnabled());
}

// A transmit button pressed while the group goes out (the window's controls stay live
// during the waits) starts nothing: the whole window is disabled.
void TestGroupTransmit::windowWaitsWhileItTransmits()
{
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0));
    auto w = window(FAMILY_JOV6600, "20");
    typeInto(*w, "A20_02", "200");
    int transmitsStarted = 0;
    // Every busy=true emission adds one to the counter, but only the first gets past the return,
    // because the post-increment yields 0 then. At that moment the row's button and Ok must
    // already be disabled, and transmitSingle is called anyway while the group is going out.
    connect(&w->editor(), &GroupEditor::busyChanged, this, [&](bool busy) {
        if (!busy || transmitsStarted++)
            return;
        QVERIFY(!w->control("A20_02TR")->isEnabled());
        QVERIFY(!w->findChild<QPushButton*>("F3OK")->isEnabled());
        w->editor().transmitSingle(w->editor().rowOf(2));
    });
    w->editor().transmitGroup();
    // A count of 1 means the single transmit never raised busy. The 200 typed for 20.02 went out
    // once, as 2000 to register 0x0001, from the group transmit, and program memory keeps 230.
    QCOMPARE(transmitsStarted, 1);
    QCOMPARE(writes().count(writeFrame(0x0001, 2000)), 1);
    QCOMPARE(param("20", 2).Column[0], 230.0f);
    // When the group transmit ends, the row's button is enabled again.
    QVERIFY(w->control("A20_02TR")->isEnabled());
}

void TestGroupTransmit::wezGroup09SendsOnlyItsGroup()
{
    QVERIFY(connectDrive(FAMILY_WEZ6600, 15, 105));
    auto w = window(FAMILY_WEZ6600, "09");
    w->editor().transmitGroup();
    QStringList regs;
    // Frames are logged as space-separated hex bytes, so characters 6 to 10 are the third and
    // fourth bytes, the ones compared with register numbers. Only 09 02 and then 09 03 may appear.
    for (const QString& f : writes())
        regs.append(f.mid(6, 5));
    QCOMPARE(regs, (QStringList{"09 02", "09 03"}));
}

void TestGroupTransmit::presetFrequenciesAgainstTheDrivesMaximum_data()
{
    QTest::addColumn<MaximumAnswer>("answer");
    QTest::newRow("Yes") << MaximumAnswer::Yes;
    QTest::newRow("No") << MaximumAnswer::No;
    QTest::newRow("Abort") << MaximumAnswer::Abort;
    QTest::newRow("maximum unreadable") << MaximumAnswer::ReadFails;
}

// Presets of 70 and 80 Hz against a drive maximum of 60 Hz.
void TestGroupTransmit::presetFrequenciesAgainstTheDrivesMaximum()
{
    QFETCH(MaximumAnswer, answer);
    // Register 0x0303 starts at 600 in the simulator, the drive maximum of 60 Hz. The fail row
    // also tells the simulator to fail requests for that register.
    QStringList extra{"--set", "0x0303=600"};
    if (answer == MaximumAnswer::ReadFails)
        extra << "--fail" << "exception=2@reg=0x0303";
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, extra));
    auto w = window(FAMILY_JOV6600, "30");
    // Page index 4 holds 30.18 and 30.19.
    w->pages()->setCurrentIndex(4);
    typeInto(*w, "A30_18", "70");
    typeInto(*w, "A30_19", "80");

    const QString question = QStringLiteral(
        "One or more preset frequencies fall outside the maximum frequency setting currently "
        "programmed in the drive.\rThe drive will not allow any of the frequencies to be higher "
        "than the programmed maximum frequency.\rWould you like to increase the maximum "
        "frequency to the maximum of the preset frequencies?");
    // Each row scripts exactly one prompt. For ReadFails the prompt is the error about a short
    // reply, answered Abort, so the maximum question is never reached.
    switch (answer) {
    case MaximumAnswer::Yes: prompter->expect(question, Button::Yes); break;
    case MaximumAnswer::No: prompter->expect(question, Button::No); break;
    case MaximumAnswer::Abort: prompter->expect(question, Button::Abort); break;
    case MaximumAnswer::ReadFails:
        prompter->expect(ERROR_DETECTED_TEXT(REPLY_FAULT_TEXT(ReplyFault::Short, false,
                                                              FAMILY_JOV6600),
                                             CAUSE_BAD_REPLY),
                         Button::Abort);
        break;
    }
    // The whole column array of 30.18 is saved. The typed 70 is written into program memory below
    // to build the expected frames, and the saved array puts it back.
    const std::array<float, 4> before = param("30", 18).Column;
    w->editor().transmitGroup();

    // The group as it was shown, for the expected writes.
    param("30", 18).Column[0] = 70;
    // Program memory is given the shown 70 and 80 so that groupWrites yields the frames the window
    // sent.
    param("30", 19).Column[0] = 80;
    // Every row starts with the read of the drive's maximum. A failing read is repeated
    // REQUEST_ATTEMPTS times, and nothing follows it.
    QStringList expected{readFrame(0x0303)};
    if (answer == MaximumAnswer::ReadFails)
        expected = QStringList(REQUEST_ATTEMPTS, readFrame(0x0303));
    // Yes reads 0x0709 and then writes 800 into the maximum: the presets' highest value, 80 Hz,
    // times 10.
    if (answer == MaximumAnswer::Yes)
        expected << readFrame(0x0709) << writeFrame(0x0303, 800);
    // Yes and No both go on to send the group. Zero is written to 0x010B through 0x010E between
    // reads of 0x0709, and the group's writes follow. Abort sends nothing after the first read.
    if (answer == MaximumAnswer::Yes || answer == MaximumAnswer::No)
        expected << readFrame(0x0709) << writeFrame(0x010B, 0) << writeFrame(0x010C, 0)
                 << writeFrame(0x010D, 0) << writeFrame(0x010E, 0) << readFrame(0x0709)
                 << groupWrites("30");
    QCOMPARE(framesFrom(readFrame(0x0303)), expected);

    QCOMPARE(param("30", 18).Column[0], 70.0f);  // restored below, then compared
    param("30", 18).Column = before;
    // Program memory's maximum changes only when Yes raised the drive: it becomes 80, and
    // otherwise stays 60.
    QCOMPARE(PARAM_LIST[JOV_MAX_FREQUENCY].Column[0],
             answer == MaximumAnswer::Yes ? 80.0f : 60.0f);
    QVERIFY(!COMM_BUSY);
}

// With option L2 the question comes before the input terminals are set to 0: Cancel
// leaves them as they are.
void TestGroupTransmit::group30AsksBeforeZeroingTerminals()
{
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, {"--set", "0x0303=600"}));
    OPTION_CONFIRM_DRIVE_CHANGE = true;
    auto w = window(FAMILY_JOV6600, "30");
    prompter->expect(QStringLiteral("Change drive parameter values?"), Button::Cancel);
    w->editor().transmitGroup();
    // Cancel stops right after the read of the maximum, so not one write reaches the drive, not
    // even the zeroing of the terminals.
    QCOMPARE(framesFrom(readFrame(0x0303)), QStringList{readFrame(0x0303)});
    QVERIFY(writes().isEmpty());
}

// The group's first write fails after the terminals were set to 0: the user is told which,
// and that no parameter got its value.
void TestGroupTransmit::group30NamesTerminalsLeftAtZero()
{
    // The simulator stays silent for register 0x0100, the group's first write. By then the four
    // terminals have already been set to 0.
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0,
                         {"--set", "0x0303=600", "--fail", "silence@reg=0x0100"}));
    auto w = window(FAMILY_JOV6600, "30");
    // Two prompts are expected in this order: the no-reply error, answered Abort, and then the
    // notice listing 30.12 to 30.15 as left at 0, whose expect gives no button.
    prompter
        ->expect(ERROR_DETECTED_TEXT(REPLY_FAULT_TEXT(ReplyFault::NoReply, true, FAMILY_JOV6600),
                                     CAUSE_NO_REPLY),
                 Button::Abort)
        .expect(QStringLiteral(
            "The write to the drive was not completed.\rNo parameter was written from program "
            "memory.\rThe drive now holds a mixed set: some of its settings are new, the others "
            "are as they were.\r"
            "The transfer ended before these input terminals were written again; they are left "
            "at 0 in the drive:\r30.12 Digital Input Terminal DI3\r30.13 Digital Input Terminal "
            "DI4\r30.14 Digital Input Terminal DI5\r30.15 Digital Input Terminal DI6"));
    w->editor().transmitGroup();
    // Even after the failure, the busy flag is cleared and Ok is enabled again.
    QVERIFY(!COMM_BUSY);
    QVERIFY(w->findChild<QPushButton*>("F3OK")->isEnabled());
}

// Jog 80 Hz, drive maximum 60 Hz, program memory's maximum 90 Hz, the window's 50.04
// lowered to 55 Hz: Yes raises to 90 Hz, not down to 80 Hz, and the field shows it.
void TestGroupTransmit::jogRaiseNeverLowersTheMaximum()
{
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, {"--set", "0x0303=600"}));
    // Program memory's maximum is 90, above both the jog frequency of 80 and the drive's 60.
    PARAM_LIST[JOV_MAX_FREQUENCY].Column[0] = 90;
    auto w = window(FAMILY_JOV6600, "50");
    w->pages()->setCurrentIndex(1);
    typeInto(*w, "A50_04", "55");
    w->pages()->setCurrentIndex(3);
    typeInto(*w, "A50_21", "80");
    prompter->expect(QStringLiteral(
                         "Jog frequency 50.21 is greater than the maximum frequency setting "
                         "currently programmed in the drive.\rThe drive will not allow the jog "
                         "frequency to be higher than the programmed maximum frequency.\rWould you "
                         "like to increase the maximum frequency to the jog frequency?"),
                     Button::Yes);
    w->editor().transmitGroup();
    // Yes raises the drive to program memory's 90 instead of the jog's 80, and program memory
    // keeps 90. The 55 typed into 50.04 is replaced by 90.0 in the field, 900 is written to
    // 0x0303, and 800 never is.
    QCOMPARE(PARAM_LIST[JOV_MAX_FREQUENCY].Column[0], 90.0f);
    QCOMPARE(qobject_cast<QLineEdit*>(w->control("A50_04"))->text(), QStringLiteral("90.0"));
    QVERIFY(writes().contains(writeFrame(0x0303, 900)));
    QVERIFY(!writes().contains(writeFrame(0x0303, 800)));
}

void TestGroupTransmit::frequencyAgainstTheLowerMaximum_data()
{
    QTest::addColumn<QString>("maximum");  // the window's 50.04
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("question");  // empty: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("writes");  // in order, among the group's
    const QString jog = QStringLiteral(
        "Jog frequency 50.21 is greater than the maximum frequency setting currently programmed "
        "in the drive.\rThe drive will not allow the jog frequency to be higher than the "
        "programmed maximum frequency.\rWould you like to increase the maximum frequency to "
        "the jog frequency?");
    const QString setpoint = QStringLiteral(
        "Set-point frequency 50.43 is greater than the maximum frequency setting currently "
        "programmed in the drive.\rThe drive will not allow the set-point to be higher than the "
        "programmed maximum frequency.\rWould you like to increase the maximum frequency to the "
        "set-point frequency?");
    // The drive's maximum is 60 Hz.
    QTest::newRow("jog above the maximum sent")
        << "50" << "A50_21" << 3 << "55" << jog << int(Button::Abort) << QStringList{};
    // The first two rows type 55 against a window maximum of 50, which is below the drive's 60.
    // The lower limit is therefore 50, and Abort leaves no write at all.
    QTest::newRow("set point above the maximum sent")
        << "50" << "A50_43" << 8 << "55" << setpoint << int(Button::Abort) << QStringList{};
    // A jog equal to the window's 50 raises no question. The maximum goes out as 500 before the
    // jog's 500 to 0x0314.
    QTest::newRow("jog at the maximum sent")
        << "50" << "A50_21" << 3 << "50" << QString() << int(Button::None)
        << QStringList{writeFrame(0x0303, 500), writeFrame(0x0314, 500)};
    // A higher 50.04 may not reach a running drive before the jog frequency does; Yes keeps
    // the window's maximum.
    QTest::newRow("jog above the drive's maximum, a higher one sent")
        << "100" << "A50_21" << 3 << "80" << jog << int(Button::Yes)
        << QStringList{writeFrame(0x0303, 1000), writeFrame(0x0303, 1000),
                       writeFrame(0x0314, 800)};
}

// The frequency is checked against the lower of the drive's maximum and the 50.04 the
// transmit sends, before anything is written.
void TestGroupTransmit::frequencyAgainstTheLowerMaximum()
{
    QFETCH(QString, maximum);
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(QString, frequency);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QStringList, writes);
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0, {"--set", "0x0303=600"}));
    auto w = window(FAMILY_JOV6600, "50");
    w->pages()->setCurrentIndex(1);
    typeInto(*w, "A50_04", maximum);
    w->pages()->setCurrentIndex(page);
    // The field must be on the chosen page, so a wrong page index in the data fails here.
    QVERIFY(w->pages()->currentWidget()->findChild<QLineEdit*>(field));
    typeInto(*w, field, frequency);
    if (!question.isEmpty())
        prompter->expect(question, Button(answer));
    w->editor().transmitGroup();
    // The writes of the maximum and of the frequency checked.
    const QStringList watched = {writeFrame(0x0303, 0).left(11),
                                 writeFrame(field == "A50_21" ? 0x0314 : 0x032A, 0).left(11)};
    // A write is kept, in order, only when its eleven characters before the value match the
    // maximum's register or the checked frequency's register: 0x0314 for 50.21, 0x032A otherwise.
    QStringList sent;
    for (const QString& f : this->writes())
        if (watched.contains(f.left(11)))
            sent.append(f);
    QCOMPARE(sent, writes);
    // An empty expectation means there is no write of any register at all.
    if (writes.isEmpty())
        QVERIFY(this->writes().isEmpty());
}

void TestGroupTransmit::singleTransmitSendsTheRow()
{
    QVERIFY(connectDrive(FAMILY_JOV6600, 103, 0));
    auto w = window(FAMILY_JOV6600, "20");
    typeInto(*w, "A20_02", "200");
    // The row's own button sends only 20.02: one write of 2000 for the typed 200. Program memory
    // stays at 230, and PARAMS_MODIFIED is set.
    qobject_cast<QAbstractButton*>(w->control("A20_02TR"))->click();
    QCOMPARE(writes(), QStringList{writeFrame(0x0001, 2000)});
    QCOMPARE(param("20", 2).Column[0], 230.0f);
    QVERIFY(PARAMS_MODIFIED);
    // Cancelling the window afterwards still leaves 230.
    w->reject();
    QCOMPARE(param("20", 2).Column[0], 230.0f);
}

void TestGroupTransmit::singleTransmitRefusals_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("message");
    QTest::newRow("monitor parameter")
        << "excluded"
        << "This is a monitor parameter and can not be changed.\rUse the online monitoring "
           "function in this program to view this parameter.";
    QTest::newRow("advanced parameter")
        << "advanced"
        << "You currently do not have permission to edit/transmit parameter in the advanced "
           "parameter group.\rCheck the \"Edit/View advanced parameters\" checkbox to enable "
           "this feature.";
    // For the offline row, the prompt offers to go online and is answered No.
    QTest::newRow("offline, answered No")
        << "offline" << "You are currently OFFLINE!, would you like to go ONLINE?";
}

void TestGroupTransmit::singleTransmitRefusals()
{
    QFETCH(QString, why);
    QFETCH(QString, message);
    // Only a drive is selected, with no simulator connection. PORT_ONLINE is set by hand and is
    // true for the two rows refused because of the parameter itself.
    QVERIFY(testing::selectDrive(FAMILY_JOV6600, 0));
    PORT_ONLINE = why != QLatin1String("offline");
    if (why == QLatin1String("excluded"))
        param("20", 2).Excluded = 1;
    if (why == QLatin1String("advanced"))
        param("20", 2).Advanced = 1;
    auto w = window(FAMILY_JOV6600, "20");
    // The row's button is disabled; the transmit refuses all the same when it is asked.
    QVERIFY(!w->control("A20_02TR")->isEnabled());
    // Each row expects exactly one prompt. The busy flag must stay clear, which shows that no
    // transfer started.
    prompter->expect(message, why == QLatin1String("offline") ? Button::No : Button::Ok);
    w->editor().transmitSingle(w->editor().rowOf(2));
    QVERIFY(!COMM_BUSY);
    // PORT_ONLINE is shared by all cases and this class's init() does not touch it, so it is reset
    // here.
    PORT_ONLINE = false;
}

QTEST_MAIN(TestGroupTransmit)
#include "tst_group_transmit.moc"
