/*
 * Defines the program's shared state: drive selection, serial connection settings, status flags,
 * options, serial reference limits and the current project information. INIT_GLOBALS gives these
 * their start values. The file also holds small text helpers used by readers, writers and reports:
 * group captions, family names, upper-case hex, fixed-point fields ending in a semicolon, right
 * padding, and the file-error box, which goes through the save-failure report.
 */
#include "model/vardrive.h"

#include "model/DriveRatings.h"
#include "model/SaveFailure.h"

#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

// As static storage these are zero or empty before INIT_GLOBALS runs; INIT_GLOBALS is where their
// working start values are set.
int DRIVE_FAMILY, DRIVE_SIZE, CONTROL_METHOD, FIRMWARE_INDEX, MODEL_INDEX;
quint16 FIRMWARE_VERSION;
int PARAM_COUNT, OSCILLOSCOPE_COUNT, FIRMWARE_COUNT, MODEL_COUNT;

quint16 SLAVE_ADDRESS, PARITY_INDEX, BAUD_INDEX, PORT_INDEX, STOP_BITS, DATA_BITS;
int BASE_ADDRESS;
bool ECHO_BACK, USB_CONVERTER;
quint16 CONNECTION_TYPE, CONNECTION_MEDIUM;
int RESPONSE_DELAY, TRANSMISSION_DELAY;

quint16 COMMAND_REGISTER, REFERENCE_REGISTER;

bool STARTUP_DONE, COMM_BUSY, PANEL_OFFLINE, PORT_ONLINE, NETWORK_SCANNED;
bool PARAMS_MODIFIED, GROUP_CHANGED;
bool EXCLUDE_SIZE_DEPENDENT, EXCLUDE_MOTOR_DEPENDENT;
int OVERVIEW_MODE;
QString OVERVIEW_SEARCH_TEXT;
QString STARTUP_FILE;
bool STARTUP_FILE_EXISTS, STARTUP_CHOICE_DONE;
int SCREEN_BITS_PER_PIXEL;
QString CURRENT_FILE;
std::array<QString, 4> FILE_HISTORY;

bool OPTION_STANDARD_SOFTWARE, OPTION_CONFIRM_DRIVE_CHANGE, OPTION_AUTO_SCAN_ONLINE,
    OPTION_WELCOME_SCREEN, OPTION_STARTUP_QUESTIONS, OPTION_VISUAL_SETUP_FIRST,
    OPTION_OVERVIEW_AFTER_READ, OPTION_INFO_AFTER_LOAD, OPTION_TRANSPARENT_SOFTWARE,
    OPTION_SHOW_LIST_MENU, OPTION_SHOW_EVENT_LOG, OPTION_SCAN_INFO_DIALOG,
    OPTION_OVERVIEW_AFTER_LOAD, OPTION_SERIAL_HEARTBEAT, OPTION_ADVANCED_PARAMETERS,
    OPTION_CONFIRM_RUN, OPTION_CONFIRM_STOP_RESET, OPTION_CONFIRM_JOG, OPTION_CONFIRM_REFERENCE,
    OPTION_CONFIRM_PROGRAM_CHANGE, OPTION_CONFIRM_OPERATOR_CLOSE, OPTION_IGNORE_COMM_ERRORS,
    OPTION_CONFIRM_DIRECTION, OPTION_50HZ_MOTOR, OPTION_BACKUP_AFTER_ONLINE,
    OPTION_CHECK_LIMITS_ON_READ, OPTION_OPERATOR_WARNING, OPTION_CHECK_UPDATES;
int OPTION_MAX_SCAN_NODES, OPTION_STARTUP_FAMILY;
bool OPTION_RS1;

quint16 SERIAL_REFERENCE_MAX, SERIAL_REFERENCE_MIN, SERIAL_REFERENCE_STEP;
bool SERIAL_LIMITS_GIVEN;
QString SERIAL_REFERENCE_UNIT;

QString PROJECT_NAME;
QString PROJECT_USER_NAME;
std::array<INFO_REC, PROJECT_NOTE_LINES> PROJECT_NOTES;

QString EXE_DIR;

namespace {

// A trailing separator left after cleaning is cut, except when the path is that one character
// alone, as "/".
QString programFolder()
{
    // Before a QCoreApplication exists (unit start-up) the path is not known yet.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QDir::currentPath();
    dir = QDir::toNativeSeparators(QDir::cleanPath(dir));
    if (dir.size() > 1 && (dir.endsWith('/') || dir.endsWith('\\')))
        dir.chop(1);
    return dir;
}

}  // namespace

// Calling it again later puts every value it sets back to its start value, options and project
// information included.
void INIT_GLOBALS()
{
    DRIVE_FAMILY = 0;
    DRIVE_SIZE = 0;
    CONTROL_METHOD = 0;
    FIRMWARE_INDEX = 0;
    MODEL_INDEX = 0;
    FIRMWARE_VERSION = 0;
    PARAM_COUNT = OSCILLOSCOPE_COUNT = FIRMWARE_COUNT = MODEL_COUNT = 0;

    SLAVE_ADDRESS = 1;
    PARITY_INDEX = 0;
    BAUD_INDEX = 1;
    PORT_INDEX = 1;
    STOP_BITS = 2;
    DATA_BITS = 8;
    BASE_ADDRESS = 0;
    ECHO_BACK = true;
    USB_CONVERTER = false;
    CONNECTION_TYPE = 0;
    CONNECTION_MEDIUM = 0;
    RESPONSE_DELAY = 10;
    TRANSMISSION_DELAY = 0;

    COMMAND_REGISTER = 0x0706;
    REFERENCE_REGISTER = 0x0705;

    STARTUP_DONE = COMM_BUSY = PANEL_OFFLINE = PORT_ONLINE = NETWORK_SCANNED = false;
    PARAMS_MODIFIED = GROUP_CHANGED = false;
    EXCLUDE_SIZE_DEPENDENT = EXCLUDE_MOTOR_DEPENDENT = false;
    OVERVIEW_MODE = 0;
    OVERVIEW_SEARCH_TEXT.clear();
    STARTUP_FILE.clear();
    STARTUP_FILE_EXISTS = STARTUP_CHOICE_DONE = false;
    SCREEN_BITS_PER_PIXEL = 0;
    CURRENT_FILE.clear();
    FILE_HISTORY.fill(QString());

    OPTION_STANDARD_SOFTWARE = true;
    OPTION_TRANSPARENT_SOFTWARE = false;
    OPTION_CONFIRM_DRIVE_CHANGE = true;
    OPTION_CONFIRM_PROGRAM_CHANGE = true;
    OPTION_CONFIRM_OPERATOR_CLOSE = true;
    OPTION_OPERATOR_WARNING = true;
    OPTION_BACKUP_AFTER_ONLINE = true;
    OPTION_WELCOME_SCREEN = true;
    OPTION_RS1 = true;
    OPTION_MAX_SCAN_NODES = 16;
    OPTION_STARTUP_QUESTIONS = OPTION_VISUAL_SETUP_FIRST = OPTION_OVERVIEW_AFTER_READ = false;
    OPTION_OVERVIEW_AFTER_LOAD = OPTION_INFO_AFTER_LOAD = OPTION_CHECK_LIMITS_ON_READ = false;
    OPTION_SERIAL_HEARTBEAT = OPTION_ADVANCED_PARAMETERS = OPTION_CONFIRM_RUN = false;
    OPTION_CONFIRM_STOP_RESET = OPTION_CONFIRM_JOG = OPTION_CONFIRM_REFERENCE = false;
    OPTION_CONFIRM_DIRECTION = OPTION_IGNORE_COMM_ERRORS = OPTION_50HZ_MOTOR = false;
    // Read from the settings by the program setup; 0 until then.
    OPTION_CHECK_UPDATES = OPTION_AUTO_SCAN_ONLINE = OPTION_SCAN_INFO_DIALOG = false;
    OPTION_SHOW_LIST_MENU = OPTION_SHOW_EVENT_LOG = false;
    OPTION_STARTUP_FAMILY = 0;

    SERIAL_REFERENCE_MAX = 400;
    SERIAL_REFERENCE_MIN = 0;
    SERIAL_REFERENCE_STEP = 100;
    SERIAL_LIMITS_GIVEN = false;
    SERIAL_REFERENCE_UNIT = QStringLiteral("Hz");

    VMID = 10.0f;
    VLOW = 10.0f;
    VOUTMAX = 255.0f;

    PROJECT_NAME.clear();
    PROJECT_USER_NAME.clear();
    for (INFO_REC& note : PROJECT_NOTES)
        note.Text.clear();

    // Set last. programFolder falls back to the current directory when no QCoreApplication exists
    // yet, so a call before the application object is created can give a different EXE_DIR.
    EXE_DIR = programFolder();
}

QString GROUP_CAPTION(int groupNumber)
{
    static const std::pair<int, const char*> names[] = {
        {0, "User"},          {1, "Basic"},
        {2, "Operation Method"}, {3, "Output Function"},
        {4, "Input Function"}, {5, "Multi-Step Speed and PLC"},
        {6, "Protection"},    {7, "Motor"},
        {8, "Special"},       {9, "Communication"},
        {20, "Quick Start"},  {30, "Inputs"},
        {40, "Outputs"},      {50, "Drive Control"},
        {60, "Motor Control"}, {70, "Protective"},
        {80, "Keypad/Display"},
    };
    QString name;
    // A number missing from the table leaves the name empty: 12 gives "GROUP 12: ", and 20 gives
    // "GROUP 20: Quick Start".
    for (const auto& [number, text] : names)
        if (number == groupNumber)
            name = QLatin1String(text);
    return QStringLiteral("GROUP %1: %2").arg(groupNumber).arg(name);
}

QString FAMILY_NAME(int family)
{
    switch (family) {
    case FAMILY_JOV6600: return QStringLiteral("JOV6600");
    case FAMILY_WEZ6600: return QStringLiteral("WEZ6600");
    // Any family other than these two gives an empty string.
    default: return {};
    }
}

QString BYTE_TO_HEX(quint8 b)
{
    static const char digits[] = "0123456789ABCDEF";
    // High nibble first, upper case and always two characters: 0x0A gives "0A" and 0xFF gives
    // "FF".
    return QString(QChar(digits[b >> 4])) + QChar(digits[b & 0x0F]);
}

QString WORD_TO_HEX(quint16 w)
{
    // High byte first and four characters: 0x0706 gives "0706".
    return BYTE_TO_HEX(quint8(w >> 8)) + BYTE_TO_HEX(quint8(w & 0xFF));
}

QString FORMAT_REAL_FIELD(int decimals, int width, double value)
{
    // The C locale: files and reports always use a point, whatever the desktop says.
    QString text = QLocale::c().toString(value, 'f', decimals);
    // A value that rounds to zero loses its minus sign. With decimals 1, value -0.04 gives "-0.0",
    // then "0.0", then "0.0;" padded to width; the semicolon counts in width.
    const bool roundsToZero =
        std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= '1' && c <= '9'; });
    if (roundsToZero && text.startsWith('-'))
        text.remove(0, 1);
    return PAD_RIGHT(width, text + ';');
}

QString PAD_RIGHT(int width, const QString& text)
{
    // Only pads and never cuts: a text as long as width or longer comes back unchanged.
    return text.size() >= width ? text : text + QString(width - text.size(), ' ');
}

// The same padding, with the arguments in the other order.
QString PAD_RIGHT(const QString& text, int width)
{
    return PAD_RIGHT(width, text);
}

// An ioResult of 0 means success: nothing is shown and the result is false. Any other value shows
// the box and returns true, so callers can branch on the result. With no saved file name only the
// headline is shown, without path, reason or log line.
bool SHOW_FILE_ERROR(int ioResult, const QString& savedFile)
{
    if (ioResult == 0)
        return false;
    const QString headline = QStringLiteral("FILE ERROR!");
    if (savedFile.isEmpty())
        platform::warn(headline);
    else
        SHOW_SAVE_FAILURE(headline, savedFile);
    return true;
}
