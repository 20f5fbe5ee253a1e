#include "model/ProjectFile.h"

#include "model/ParameterValues.h"
#include "model/TextFile.h"
#include "model/TextTrim.h"
#include "platform/Prompter.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

int INFO_LINE_COUNT = 0;

namespace {

using platform::Button;
using platform::PromptKind;

constexpr int NAME_LINE_LENGTH = PROJECT_TEXT_LENGTH;
constexpr int FIRMWARE_DIGITS = 6;
constexpr int VALUE_FIELD_WIDTH = 15;
constexpr int UNIT_FIELD_WIDTH = 7;
constexpr int LIST_NAME_WIDTH = 30;
constexpr int OPTION_TEXT_WRITTEN = 40;

std::function<bool()>& projectInformationDialog()
{
    static std::function<bool()> show;
    return show;
}

enum class Section { None, FileInfo, DriveType, ControlMode, FlashNo, Parameters, ProjectName,
                     UserName, Info };

struct SectionHeader {
    const char* text;
    Section section;
    int family;  // for the parameter headers
};

constexpr SectionHeader kHeaders[] = {
    {"[FILE INFO]", Section::FileInfo, -1},
    {"[DRIVE TYPE]", Section::DriveType, -1},
    {"[CONTROL MODE]", Section::ControlMode, -1},
    {"[FLASH NO.]", Section::FlashNo, -1},
    {"[PARAMETERS JOV6600]", Section::Parameters, FAMILY_JOV6600},
    {"[PARAMETERS WEZ6600]", Section::Parameters, FAMILY_WEZ6600},
    {"[PROJECT NAME]", Section::ProjectName, -1},
    {"[USER NAME]", Section::UserName, -1},
    {"[INFO]", Section::Info, -1},
};

const SectionHeader* findHeader(QStringView copy)
{
    for (const SectionHeader& h : kHeaders)
        if (copy == QLatin1String(h.text))
            return &h;
    return nullptr;
}

const char* headerText(Section section, int family = -1)
{
    for (const SectionHeader& h : kHeaders)
        if (h.section == section && h.family == family)
            return h.text;
    return "";
}

// The form in which a line is compared with the headers and keywords: blanks trimmed on
// both sides, ASCII letters in upper case (the rest of the text stays as it is).
QString comparable(const QString& raw)
{
    QString copy = raw;
    TRIM_LEFT(copy);
    TRIM_RIGHT(copy);
    for (QChar& c : copy)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return copy;
}

// Project name, user name and notes are free text, and the reader switches sections on
// any line that reads as a header. Such a line is written with a backslash before its
// first non-blank character, and the reader takes one off again. A line that already
// starts with backslashes before a header gets one more, so every text comes back as it
// was. No other line is changed.
qsizetype headerLikeBackslashes(const QString& raw)
{
    const QString copy = comparable(raw);
    qsizetype n = 0;
    while (n < copy.size() && copy.at(n) == u'\\')
        ++n;
    return findHeader(QStringView(copy).mid(n)) ? n : -1;
}

qsizetype firstNonBlank(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return i;
}

QString protectFreeText(QString text)
{
    // One line in the file stays one line, whatever the text holds.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (headerLikeBackslashes(text) >= 0)
        text.insert(firstNonBlank(text), u'\\');
    return text;
}

QString unprotectFreeText(QString line)
{
    if (headerLikeBackslashes(line) > 0)
        line.remove(firstNonBlank(line), 1);
    return line;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isDigit);
}

// Halves go to the even neighbour, as the drive rounds its register values.
double roundToInteger(double value)
{
    return std::nearbyint(value);
}

// The option value a number stands for; none outside the range of an option value, so
// that no limit, however large, overflows the conversion.
std::optional<int> optionValue(double value)
{
    const double rounded = roundToInteger(value);
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(rounded);
}

// ---- reading ---------------------------------------------------------------------------

void showError(const QString& text)
{
    platform::ask(PromptKind::Error, text, Button::Ok);
}

// Beeps and asks whether to go on after a line that cannot be read.
bool goOnAfterLineError(int lineNo)
{
    platform::prompter().beep();
    return platform::ask(PromptKind::Confirmation,
                         QStringLiteral("Error in line : %1!").arg(lineNo),
                         Button::Ok | Button::Cancel) == Button::Ok;
}

enum class ParameterLine { NotOne, Malformed, Read };

ParameterLine readParameterLine(const QString& raw, PROJECT_FILE_VALUE& out)
{
    if (raw.size() <= 8 || !isDigit(raw.at(0)) || !isDigit(raw.at(1)) || raw.at(2) != u'-' ||
        !isDigit(raw.at(3)) || !isDigit(raw.at(4)))
        return ParameterLine::NotOne;
    const QChar separator = raw.at(5);
    if (separator != u'=' && separator != u':' && separator != u',')
        return ParameterLine::Malformed;

    // The value is found by character 20 and ends with ";"; what follows (unit, name,
    // option text) is only there for the reader of the file.
    constexpr qsizetype lastValueIndex = 19;
    QString number;
    qsizetype i = 6;
    for (; i <= lastValueIndex && i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u';')
            break;
        if (!isDigit(c) && c != u'-' && c != u'.')
            return ParameterLine::Malformed;
        number += c;
    }
    if (i > lastValueIndex || i >= raw.size() || number.isEmpty())
        return ParameterLine::Malformed;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return ParameterLine::Malformed;

    out.Group = raw.left(2);
    out.Number = quint16(raw.mid(3, 2).toUShort());
    out.Designation = raw.left(5);
    out.Value = value;
    return ParameterLine::Read;
}

int familyOfSize(int size)
{
    if (IS_CATALOGUE_SIZE(FAMILY_JOV6600, size))
        return FAMILY_JOV6600;
    if (IS_CATALOGUE_SIZE(FAMILY_WEZ6600, size))
        return FAMILY_WEZ6600;
    return -1;
}

// Reads the lines into `f`; false when the read was stopped (the user has been told).
bool readLines(const QStringList& lines, PROJECT_FILE_HEADER& f)
{
    Section section = Section::None;
    int noteCount = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNo = int(index + 1);
        const QString& raw = lines.at(index);
        const QString copy = comparable(raw);

        if (const SectionHeader* header = findHeader(copy)) {
            if (header->section == Section::Parameters) {
                if (!f.FIRMWARE_SEEN || !f.DRIVE_TYPE_SEEN) {
                    if (!f.FIRMWARE_SEEN)
                        showError(QStringLiteral(
                            "Firmware Version Information must be set before parameter "
                            "section!, file transfer aborted!"));
                    if (!f.DRIVE_TYPE_SEEN)
                        showError(QStringLiteral(
                            "Drive Type Information must be set before parameter section!, "
                            "file transfer aborted!"));
                    return false;
                }
                f.FILE_FAMILY = header->family;
            }
            section = header->section;
            continue;
        }

        switch (section) {
        case Section::DriveType: {
            if (copy.isEmpty())
                break;
            const int size = MODEL_CODE_TO_SIZE(copy);
            if (size == UNKNOWN_SIZE) {
                showError(QStringLiteral("DRIVE TYPE line Error, file transfer aborted!"));
                return false;
            }
            f.FILE_DRIVE_SIZE = size;
            f.DRIVE_TYPE_SEEN = true;
            break;
        }
        case Section::ControlMode:
            if (copy.isEmpty())
                break;
            if (copy == QLatin1String("V/F CONTROL")) {
                f.FILE_CONTROL_MODE = 0;
            } else if (copy == QLatin1String("VECTOR CONTROL")) {
                f.FILE_CONTROL_MODE = 1;
            } else {
                showError(QStringLiteral("CONTROL MODE line Error, file transfer aborted!"));
                return false;
            }
            f.CONTROL_MODE_SEEN = true;
            break;
        case Section::FlashNo: {
            QString digits = copy;
            REMOVE_SPACES(digits);
            if (digits.isEmpty())
                break;
            if (digits.size() > FIRMWARE_DIGITS) {
                showError(QStringLiteral("Firmware Version NO. line Error, file transfer aborted!"));
                return false;
            }
            if (!allDigits(digits)) {
                if (!goOnAfterLineError(lineNo))
                    return false;
                break;
            }
            f.FILE_FIRMWARE_VERSION = digits.toUInt();
            f.FIRMWARE_SEEN = true;
            break;
        }
        case Section::Parameters: {
            PROJECT_FILE_VALUE value;
            switch (readParameterLine(raw, value)) {
            case ParameterLine::NotOne: break;
            case ParameterLine::Malformed:
                if (!goOnAfterLineError(lineNo))
                    return false;
                break;
            case ParameterLine::Read:
                value.LineNo = lineNo;
                f.Values.append(value);
                break;
            }
            break;
        }
        case Section::ProjectName:
            if (!raw.isEmpty())
                f.PROJECT_NAME = unprotectFreeText(raw).left(NAME_LINE_LENGTH);
            break;
        case Section::UserName:
            if (!raw.isEmpty())
                f.PROJECT_USER_NAME = unprotectFreeText(raw).left(NAME_LINE_LENGTH);
            break;
        case Section::Info:
            if (noteCount < PROJECT_NOTE_LINES)
                f.PROJECT_NOTES[size_t(noteCount++)].Text =
                    unprotectFreeText(raw).left(PROJECT_NOTE_LENGTH);
            break;
        case Section::None:
        case Section::FileInfo:
            break;
        }
    }
    f.INFO_LINE_COUNT = noteCount;

    if (!f.DRIVE_TYPE_SEEN) {
        showError(QStringLiteral("DRIVE TYPE INFORMATION MISSING!"));
        return false;
    }
    if (!f.FIRMWARE_SEEN) {
        showError(QStringLiteral(" Firmware Version MISSING!"));
        return false;
    }
    // A file without a parameter section still names its family by its model code.
    if (f.FILE_FAMILY < 0)
        f.FILE_FAMILY = familyOfSize(f.FILE_DRIVE_SIZE);
    return true;
}

// ---- writing ---------------------------------------------------------------------------

// The line of a list parameter names its option; false when the value has none, which
// stops the save.
bool appendListLine(const PARAM_REC& r, double value, QStringList& lines)
{
    const std::optional<int> wanted = optionValue(value);
    QString optionText;
    bool found = false;
    for (qsizetype i = 0; wanted && i < r.Strings.Value.size() && i < r.Strings.Text.size(); ++i) {
        if (r.Strings.Value.at(i) != *wanted)
            continue;
        found = true;
        optionText = r.Strings.Text.at(i);
        const bool available = i < r.Strings.Avail.size() &&
                               r.Strings.Avail.at(i)[size_t(CONTROL_METHOD)] != 0;
        if (!available)
            platform::beepAndWarn(QStringLiteral("PARAMETER SETTING DISABLED : %1 NO. %2")
                                      .arg(r.Group)
                                      .arg(r.ListNo));
    }
    if (!found) {
        platform::beepAndWarn(
            QStringLiteral("PARAMETER SETTING NOT FOUND LIST NO %1 OPERTATION ABORTED!")
                .arg(r.ListNo));
        return false;
    }
    lines.append(HYPHEN_DESIGNATION(r) + u'=' + FORMAT_REAL_FIELD(0, VALUE_FIELD_WIDTH, value) +
                 PAD_RIGHT(UNIT_FIELD_WIDTH, r.UnitText) + PAD_RIGHT(LIST_NAME_WIDTH, r.Name) +
                 QStringLiteral(" - ") + optionText.left(OPTION_TEXT_WRITTEN));
    return true;
}

bool composeFile(const ParamTable& table, QStringList& lines)
{
    lines << QLatin1String(headerText(Section::FileInfo)) << QString()
          << QStringLiteral("FILE TYPE  : ORVIK-LS JOV6600 FILE 1.00.00")
          << QStringLiteral("DATE       : ") +
                 QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)
          << QString() << QLatin1String(headerText(Section::DriveType)) << QString()
          << MODEL_CODE(DRIVE_FAMILY, DRIVE_SIZE) << QString()
          << QLatin1String(headerText(Section::FlashNo)) << QString()
          << QString::number(FIRMWARE_VERSION) << QString()
          << QLatin1String(headerText(Section::Parameters, DRIVE_FAMILY)) << QString();

    for (const PARAM_REC& r : table) {
        if (!IS_SELECTABLE(r, CONTROL_METHOD, false))
            continue;
        const double value = r.Column[size_t(CONTROL_METHOD)];
        if (r.EditType == EditType::Option) {
            if (!appendListLine(r, value, lines))
                return false;
        } else {
            lines.append(HYPHEN_DESIGNATION(r) + u'=' +
                         FORMAT_REAL_FIELD(FILE_DECIMALS(r.Scale), VALUE_FIELD_WIDTH, value) +
                         PAD_RIGHT(UNIT_FIELD_WIDTH, r.UnitText) + r.Name);
        }
    }

    return true;
}

bool hasProjectInformation()
{
    return !PROJECT_NAME.isEmpty() || !PROJECT_USER_NAME.isEmpty() ||
           std::any_of(PROJECT_NOTES.cbegin(), PROJECT_NOTES.cend(),
                       [](const INFO_REC& note) { return !note.Text.isEmpty(); });
}

void appendProjectSections(QStringList& lines)
{
    lines << QString() << QLatin1String(headerText(Section::ProjectName))
          << protectFreeText(PROJECT_NAME) << QLatin1String(headerText(Section::UserName))
          << protectFreeText(PROJECT_USER_NAME) << QString()
          << QLatin1String(headerText(Section::Info));
    // Empty lines at the end of the notes are not kept, so that a file without notes
    // reads back as one without notes.
    int noteLines = PROJECT_NOTE_LINES;
    while (noteLines > 0 && PROJECT_NOTES[size_t(noteLines - 1)].Text.isEmpty())
        --noteLines;
    for (int i = 0; i < noteLines; ++i)
        lines << protectFreeText(PROJECT_NOTES[size_t(i)].Text);
}

}  // namespace

bool READ_PROJECT_FILE(const QString& fileName, PROJECT_FILE_HEADER& file)
{
    QStringList lines;
    switch (READ_FILE_LINES(fileName, PROJECT_FILE_MAX_BYTES, lines)) {
    case FileRead::Read: break;
    case FileRead::Unreadable: SHOW_FILE_ERROR(1); return false;
    case FileRead::TooLarge:
        showError(FILE_TOO_LARGE_TEXT(fileName, PROJECT_FILE_MAX_BYTES,
                                      QStringLiteral("a project file")));
        return false;
    }

    PROJECT_FILE_HEADER staged;
    if (!readLines(lines, staged))
        return false;
    file = std::move(staged);
    return true;
}

bool APPLY_PROJECT_VALUES(const PROJECT_FILE_HEADER& file, ParamTable& table)
{
    // A parameter the file does not name gets its definition default, never a value
    // left over from what program memory held before.
    std::vector<float> active;
    active.reserve(size_t(table.size()));
    for (const PARAM_REC& r : std::as_const(table))
        active.push_back(r.Default);

    for (const PROJECT_FILE_VALUE& v : file.Values) {
        const int first = FIND_PARAMETER(v.Group, v.Number, table);
        for (int n = first; n != 0; n = FIND_PARAMETER(v.Group, v.Number, table, n + 1)) {
            const PARAM_REC& r = std::as_const(table)[n];
            const double scale = r.Scale;
            const double scaled = roundToInteger(v.Value * scale);
            if (scaled < roundToInteger(double(r.Min) * scale) ||
                scaled > roundToInteger(double(r.Max) * scale)) {
                active[size_t(n - 1)] = r.Min;
                if (platform::ask(PromptKind::Warning,
                                  QStringLiteral("Parameter %1 out of range!, value will be set "
                                                 "to minimum value!")
                                      .arg(v.Designation),
                                  Button::Ok | Button::Cancel) != Button::Ok)
                    return false;
            } else if (const std::optional<int> option = optionValue(v.Value);
                       r.EditType == EditType::Option &&
                       (!option || r.Strings.indexOfValue(*option) < 0)) {
                if (!goOnAfterLineError(v.LineNo))
                    return false;
            } else {
                active[size_t(n - 1)] = float(v.Value);
            }
        }
        if (first == 0 &&
            platform::ask(PromptKind::Error,
                          QStringLiteral("Parameter %1 does not match!").arg(v.Designation),
                          Button::Ok | Button::Cancel) != Button::Ok)
            return false;
    }

    for (int n = 1; n <= table.size(); ++n)
        table[n].Active = active[size_t(n - 1)];
    PROJECT_NAME = file.PROJECT_NAME;
    PROJECT_USER_NAME = file.PROJECT_USER_NAME;
    PROJECT_NOTES = file.PROJECT_NOTES;
    INFO_LINE_COUNT = file.INFO_LINE_COUNT;
    return true;
}

bool WRITE_PROJECT_FILE(const ParamTable& table, const QString& fileName)
{
    // The model code is what a later read recognises the drive by; a size the catalogue
    // does not hold would give a file this program refuses.
    if (!IS_CATALOGUE_SIZE(DRIVE_FAMILY, DRIVE_SIZE)) {
        platform::warn(QStringLiteral("DRIVE TYPE NOT SUPPORTED by PROGRAM!"));
        return false;
    }
    bool accepted = false;
    if (platform::ask(PromptKind::Confirmation,
                      QStringLiteral("Would you like to change or view the project information "
                                     "before saving this file?"),
                      Button::Yes | Button::No) == Button::Yes &&
        projectInformationDialog())
        accepted = projectInformationDialog()();

    QStringList lines;
    if (!composeFile(table, lines))
        return false;
    // The information in force is saved whatever the answer: a re-save must not lose it.
    if (accepted || hasProjectInformation())
        appendProjectSections(lines);
    if (!WRITE_FILE_LINES(fileName, lines, "\r\n")) {
        SHOW_FILE_ERROR(1, fileName);
        return false;
    }
    return true;
}

void setProjectInformationDialog(std::function<bool()> showDialog)
{
    projectInformationDialog() = std::move(showDialog);
}

std::array<INFO_REC, PROJECT_NOTE_LINES> PROJECT_NOTES_FROM_LINES(const QStringList& lines)
{
    std::array<INFO_REC, PROJECT_NOTE_LINES> notes;
    size_t stored = 0;
    for (const QString& line : lines) {
        QString rest = line;
        do {
            if (stored == notes.size())
                return notes;
            qsizetype piece = rest.size();
            if (piece > PROJECT_NOTE_LENGTH) {
                // The blank stays at the end of its piece: joined again, the pieces are
                // the line as typed.
                const qsizetype blank = rest.lastIndexOf(u' ', PROJECT_NOTE_LENGTH - 1);
                piece = blank > 0 ? blank + 1 : PROJECT_NOTE_LENGTH;
            }
            notes[stored++].Text = rest.left(piece);
            rest.remove(0, piece);
        } while (!rest.isEmpty());
    }
    return notes;
}
