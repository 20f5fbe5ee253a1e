/*
 * Writes and reads the monitor setup text files of both families and checks a file read against
 * the panel. Writing produces fixed sections, the model code, the firmware number, the family's
 * signal header and two data lines of four two-character fields. Reading trims each line and
 * compares it upper-cased against the section headers; any other line is data for the current
 * section. The results collect in a MonitorSetupRead, which is copied out only when drive type,
 * firmware and signals were all seen. The signal section is refused unless firmware and drive type
 * came before it, so the write order matters.
 */
#include "monitoring/MonitorSetupFile.h"

#include "model/DriveSize.h"
#include "model/TextFile.h"
#include "model/TextTrim.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <QLocale>

const QString MONITOR_SETUP_EXTENSION_WARNING = QStringLiteral(
    "The Extension specified does not match the monitor panel's file extension, the program will "
    "automatically update the specified extension to the correct extension.");
const QString MONITOR_SETUP_UNKNOWN_DRIVE = QStringLiteral(
    "The drive type selected in this program has no model code, so a monitor setup file could "
    "not be read back. Select the drive type first; the file was not saved.");

namespace {

using platform::Button;
using platform::PromptKind;

const MonitorSetupWords kJov{FAMILY_JOV6600,
                             QStringLiteral("[MONITOR SIGNALS JOV6600]"),
                             QStringLiteral(".J6M"),
                             QStringLiteral("JOV6600 Monitor Files (*.J6M)"),
                             QStringLiteral("Save JOV6600 Monitor Files"),
                             QStringLiteral("JOVPROJECT"),
                             QStringLiteral("JOV6600 Programming Software for Windows, monitor readout")};
const MonitorSetupWords kWez{FAMILY_WEZ6600,
                             QStringLiteral("[MONITOR SIGNALS WEZ6600]"),
                             QStringLiteral(".W6M"),
                             QStringLiteral("WEZ6600 Monitor Files (*.W6M)"),
                             QStringLiteral("Save WEZ6600 Monitor Files"),
                             QStringLiteral("WEZPROJECT"),
                             QStringLiteral("WEZ6600 Programming Software for Windows, monitor readout")};

const QString kFileInfo = QStringLiteral("[FILE INFO]");
const QString kDriveType = QStringLiteral("[DRIVE TYPE]");
const QString kFlashNo = QStringLiteral("[FLASH NO.]");
const QString kMeterTypes = QStringLiteral("[METER TYPE SETUP]");
// After its spaces are removed, a firmware line longer than this is refused.
constexpr int kFirmwareDigits = 6;
// Four 6-character fields make a 24-character line; a shorter line is skipped, not reported.
constexpr int kDataLineLength = 24;
constexpr int kFieldWidth = 2;

// None, FileInfo, Info and ControlMode have no handling in dataOf, so their lines are read past
// without effect.
enum class Section { None, FileInfo, Info, DriveType, FlashNo, ControlMode, Signals, Meters };

// One line of S1= 1;S2= 2;S3= 0;S4=12; or M1= ...
QString dataLine(QChar letter, const std::array<int, MONITOR_METERS + 1>& values)
{
    // Example: the values 1, 2, 0, 12 with letter S give "S1= 1;S2= 2;S3= 0;S4=12;".
    QString line;
    for (int n = 1; n <= MONITOR_METERS; ++n)
        line += letter + QString::number(n) + u'=' +
                QString::number(values[size_t(n)]).rightJustified(kFieldWidth, u' ') + u';';
    return line;
}

// The four numbers of a signal or meter line; false when the line is malformed.
bool readDataLine(const QString& line, QChar letter, std::array<double, MONITOR_METERS + 1>& out)
{
    std::array<double, MONITOR_METERS + 1> values{};
    for (int n = 1; n <= MONITOR_METERS; ++n) {
        // Each field is letter, meter digit, '=', a two-character number and ';' at offset 5. The
        // '=' at offset 2 is not checked.
        const int at = (n - 1) * 6;
        if (line.at(at) != letter || line.at(at + 1) != QChar(u'0' + n) || line.at(at + 5) != u';')
            return false;
        // The field is left-trimmed so that " 1" reads as 1; "-1" also parses.
        QString field = line.mid(at + 3, kFieldWidth);
        TRIM_LEFT(field);
        bool ok = false;
        const int value = field.toInt(&ok);
        if (!ok)
            return false;
        values[size_t(n)] = value;
    }
    // `out` changes only when all four fields read, so a bad line leaves the earlier values.
    out = values;
    return true;
}

// The number a firmware line starts with; text that is no number gives what was read.
quint32 leadingNumber(const QString& digits)
{
    quint32 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            break;
        // Example: "1234AB" gives 1234, and text starting with a non-digit gives 0.
        value = value * 10 + quint32(c.unicode() - u'0');
    }
    return value;
}

// Only a to z are raised; every other character stays as it is.
QString upperAscii(const QString& text)
{
    QString copy = text;
    for (QChar& c : copy)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return copy;
}

void error(const QString& text)
{
    platform::ask(PromptKind::Error, text);
}

enum class Step { Go, Stop };

// Any line that is not a header sets `known` to false, so the caller passes it to dataOf; a header
// line only changes the section. The signal header is compared with this family's words. A file of
// the other family therefore has its own header reach dataOf in the FlashNo section, where it
// fails as a FLASH NO. line error.
Step header(const QString& copy, const MonitorSetupWords& words, MonitorSetupRead& r, Section& section, bool& known)
{
    known = true;
    if (copy == QLatin1String("[CONTROL MODE]"))
        section = Section::ControlMode;
    else if (copy == kDriveType)
        section = Section::DriveType;
    else if (copy == QLatin1String("[MONITOR NETWORK NODES]"))
        section = Section::None;
    else if (copy == kMeterTypes)
        section = Section::Meters;
    else if (copy == kFlashNo)
        section = Section::FlashNo;
    else if (copy == kFileInfo)
        section = Section::FileInfo;
    else if (copy == QLatin1String("[INFO]"))
        section = Section::Info;
    else if (copy == words.signalHeader) {
        if (r.firmwareSeen && r.driveTypeSeen) {
            section = Section::Signals;
        } else {
            if (!r.firmwareSeen)
                error(QStringLiteral("Flash number Information must be set before parameter section !, file "
                                     "transfer aborted !"));
            if (!r.driveTypeSeen)
                error(QStringLiteral("Drive Type Information must be set before parameter section !, file "
                                     "transfer aborted !"));
            // These two messages follow whichever of the two above were shown, so the user sees
            // three or four error boxes.
            error(QStringLiteral(" Timebase Information must be before osc.data !"));
            error(QStringLiteral(" Signal Information must be before osc.data !"));
            return Step::Stop;
        }
    } else {
        known = false;
    }
    return Step::Go;
}

Step dataOf(const QString& line, int lineNo, Section section, MonitorSetupRead& r)
{
    switch (section) {
    case Section::DriveType: {
        // Blank lines inside a section are skipped; a later model code line in the same section
        // replaces the size read earlier.
        if (line.isEmpty())
            return Step::Go;
        const int size = MODEL_CODE_TO_SIZE(upperAscii(line));
        if (size >= UNKNOWN_SIZE) {
            error(QStringLiteral("DRIVE TYPE line Error, file transfer aborted !"));
            return Step::Stop;
        }
        r.driveSize = size;
        r.driveTypeSeen = true;
        return Step::Go;
    }
    case Section::FlashNo: {
        QString digits = line;
        // Spaces are removed before the length check, so "12 34" counts as four digits.
        REMOVE_SPACES(digits);
        if (digits.isEmpty())
            return Step::Go;
        if (digits.size() > kFirmwareDigits) {
            error(QStringLiteral("FLASH NO. line Error, file transfer aborted !"));
            return Step::Stop;
        }
        r.firmware = leadingNumber(digits);
        r.firmwareSeen = true;
        return Step::Go;
    }
    case Section::Signals:
    case Section::Meters: {
        if (line.size() < kDataLineLength)
            return Step::Go;  // empty or too short: not a data line
        const bool signalLine = section == Section::Signals;
        if (!readDataLine(line, signalLine ? u'S' : u'M', signalLine ? r.signal : r.meter)) {
            // OK and Cancel both end the read.
            platform::ask(PromptKind::Confirmation, QStringLiteral("Error in line : %1 !").arg(lineNo),
                          Button::Ok | Button::Cancel);
            return Step::Stop;  // OK or Cancel, the read ends here
        }
        (signalLine ? r.signalsSeen : r.metersSeen) = true;
        return Step::Go;
    }
    default:
        return Step::Go;
    }
}

}  // namespace

const MonitorSetupWords& monitorSetupWords(int family)
{
    // Any family value other than FAMILY_WEZ6600 gets the kJov words.
    return family == FAMILY_WEZ6600 ? kWez : kJov;
}

QStringList MONITOR_SETUP_LINES_OF(const MonitorSetup& s, const MonitorSetupWords& words, const QDate& date)
{
    // The file-info lines and the "Signal n :" lines are for people reading the file; the reader
    // never reads them back.
    QStringList lines{kFileInfo,
                      QString(),
                      QStringLiteral("FILE TYPE  : ORVIK-LS JOV6600 FILE 1.00.00"),
                      QStringLiteral("DATE       : ") + QLocale::system().toString(date, QLocale::ShortFormat),
                      QString()};
    for (int n = 1; n <= MONITOR_METERS; ++n)
        lines << QStringLiteral("Signal %1 : ").arg(n) + s.signalText[size_t(n)];
    // Drive type and flash number come before the signal header because the reader refuses the
    // signal section otherwise.
    lines << QString() << kDriveType << QString() << MODEL_CODE(s.driveFamily, s.driveSize) << QString() << kFlashNo
          << QString() << QString::number(s.firmware) << QString() << words.signalHeader << QString()
          << dataLine(u'S', s.signalIndex) << QString() << kMeterTypes << QString() << dataLine(u'M', s.meterKind);
    return lines;
}

bool WRITE_MONITOR_SETUP(const QString& fileName, const MonitorSetup& setup, const MonitorSetupWords& words)
{
    // The model code must map back to a size, as the reader requires; otherwise the user is warned
    // and no file is written.
    if (MODEL_CODE_TO_SIZE(MODEL_CODE(setup.driveFamily, setup.driveSize)) >= UNKNOWN_SIZE) {
        platform::warn(MONITOR_SETUP_UNKNOWN_DRIVE);
        return false;
    }
    if (!WRITE_FILE_LINES(fileName, MONITOR_SETUP_LINES_OF(setup, words, QDate::currentDate()), "\r\n")) {
        SHOW_FILE_ERROR(1, fileName);
        return false;
    }
    return true;
}

bool READ_MONITOR_SETUP(const QString& fileName, const MonitorSetupWords& words, int /*mode*/, MonitorSetupRead& read)
{
    // `read` is reset first and filled only on success, so a failed read never leaves partial
    // values behind.
    read = MonitorSetupRead{};
    QStringList lines;
    switch (READ_FILE_LINES(fileName, MONITOR_SETUP_MAX_BYTES, lines)) {
    case FileRead::Read: break;
    case FileRead::Unreadable: SHOW_FILE_ERROR(1); return false;
    case FileRead::TooLarge:
        error(FILE_TOO_LARGE_TEXT(fileName, MONITOR_SETUP_MAX_BYTES, QStringLiteral("a monitor setup file")));
        return false;
    }
    MonitorSetupRead r;
    Section section = Section::None;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // The line is trimmed on both sides. It is upper-cased only for the header compare, while
        // dataOf gets the trimmed text unchanged.
        TRIM_LEFT(line);
        TRIM_RIGHT(line);
        bool known = false;
        if (header(upperAscii(line), words, r, section, known) == Step::Stop)
            return false;
        if (!known && dataOf(line, int(i + 1), section, r) == Step::Stop)
            return false;
    }
    // Only the first missing item is reported. Meter lines are optional.
    if (!r.driveTypeSeen)
        error(QStringLiteral("DRIVE TYPE INFORMATION MISSING !"));
    else if (!r.firmwareSeen)
        error(QStringLiteral(" FLASH NUMBER MISSING !"));
    else if (!r.signalsSeen)
        error(QStringLiteral(" SIGNAL INFORMATION MISSING !"));
    else {
        read = r;
        return true;
    }
    return false;
}

bool CHECK_MONITOR_SETUP(const MonitorSetupRead& read, const MonitorSetupWords& words, quint16 firmware,
                         int signalCount)
{
    // The drive size must belong to the catalogue of the panel's family.
    if (!IS_CATALOGUE_SIZE(words.family, read.driveSize)) {
        error(QStringLiteral("This monitor setup file was made for another product type than the %1; "
                             "nothing was loaded.")
                  .arg(FAMILY_NAME(words.family)));
        return false;
    }
    // The firmware numbers must match exactly, because signal numbers are positions in a list that
    // depends on the firmware.
    if (read.firmware != firmware) {
        error(QStringLiteral("This monitor setup file was made for firmware %1, the program is set to firmware "
                             "%2; its signal numbers do not fit, nothing was loaded.")
                  .arg(read.firmware)
                  .arg(firmware));
        return false;
    }
    for (int n = 1; n <= MONITOR_METERS; ++n) {
        const int index = qRound(read.signal[size_t(n)]);
        // Example: with 40 signals, indexes 0 to 39 pass and 40 is refused.
        if (index < 0 || index >= signalCount) {
            error(QStringLiteral("Signal %1 of this monitor setup file (number %2) is not in the signal list; "
                                 "nothing was loaded.")
                      .arg(n)
                      .arg(index));
            return false;
        }
    }
    return true;
}

int MONITOR_SETUP_METER_KIND(const MonitorSetupRead& read, int meter)
{
    if (!read.metersSeen)
        return -1;
    const int kind = qRound(read.meter[size_t(meter)]);
    // Kinds 0 to 4 are accepted; anything else gives -1, which the caller skips.
    return kind >= 0 && kind <= 4 ? kind : -1;
}
