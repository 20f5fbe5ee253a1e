#include "link/DriveIdentity.h"

#include "link/CommBusy.h"
#include "link/DriveOnLine.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/Waits.h"

namespace {

// Reads are paced five ticks of the 25 ms timer apart, as the drives expect.
constexpr quint16 IDENTITY_READ_PAUSE = 5;

RecognitionWindows* windows = nullptr;

quint16 statusRegister(int family)
{
    return family == FAMILY_WEZ6600 ? DriveRegister::WezStatus : DriveRegister::JovStatus;
}

bool catalogueHolds(int family, int size)
{
    for (const MODEL_REC& m : MODEL_LIST)
        if (m.Family == family && m.SizeCode == size)
            return true;
    return false;
}

// The recognition's reads, with the error dialog where the recognition shows it, or
// without for the program's own identity reads.
using RegisterRead = bool (*)(quint8 address, quint16 reg, quint16& value);

// The probe is always quiet: a WEZ6600 does not answer it.
int detectFamily(RegisterRead probe, RegisterRead read)
{
    CommBusyScope busy;
    platform::WAIT_DELAY_TICKS(IDENTITY_READ_PAUSE);
    quint16 value = 0;
    if (probe(SLAVE_ADDRESS, DriveRegister::JovProbe, value))
        return FAMILY_JOV6600;
    if (!read(SLAVE_ADDRESS, DriveRegister::WezIdentity, value))
        return -1;
    return value >= 1 && value <= 6 ? FAMILY_WEZ6600 : FAMILY_JOV6600;
}

int readFirmware(int family, RegisterRead read)
{
    CommBusyScope busy;
    platform::WAIT_DELAY_TICKS(IDENTITY_READ_PAUSE);
    quint16 value = 0;
    const quint16 reg =
        family == FAMILY_WEZ6600 ? DriveRegister::WezFirmware : DriveRegister::JovFirmware;
    return read(SLAVE_ADDRESS, reg, value) ? int(value) : -1;
}

}  // namespace

RecognitionWindows* installRecognitionWindows(RecognitionWindows* w)
{
    RecognitionWindows* previous = windows;
    windows = w;
    return previous;
}

int DETECT_DRIVE_FAMILY()
{
    return detectFamily(READ_REGISTER_QUIET, READ_REGISTER);
}

int READ_FIRMWARE_VERSION(int family)
{
    return readFirmware(family, READ_REGISTER);
}

int READ_DRIVE_SIZE_CODE(int family, quint8 address)
{
    CommBusyScope busy;
    quint16 value = 0;
    const bool wez = family == FAMILY_WEZ6600;
    if (!READ_REGISTER_QUIET(address, wez ? DriveRegister::WezIdentity : DriveRegister::JovSize,
                             value))
        return -1;
    const int size = wez ? value + 100 : value;
    // Size 0 is a real JOV6600 model, so an unknown one is told apart by a size no model has.
    const int result = catalogueHolds(family, size) ? size : UNKNOWN_SIZE;
    platform::WAIT_DELAY_TICKS(IDENTITY_READ_PAUSE);
    return result;
}

void RECOGNIZE_DRIVE(int& family, int& firmware, int& size)
{
    if (windows)
        windows->showScanning(QStringLiteral("Scanning drive please wait..."));
    family = DETECT_DRIVE_FAMILY();
    firmware = family < 0 ? -1 : READ_FIRMWARE_VERSION(family);
    size = firmware < 0 ? -1 : READ_DRIVE_SIZE_CODE(family, quint8(SLAVE_ADDRESS));
    if (size < 0) {
        family = firmware = size = -1;
    } else if (OPTION_SCAN_INFO_DIALOG && windows) {
        windows->showResult(FAMILY_NAME(family), FIRMWARE_TEXT(family, quint32(firmware)),
                            MODEL_TEXT(family, size));
    }
    if (windows)
        windows->hideScanning();
    if (size >= 0)
        NOTE_DRIVE_RECOGNISED(family, firmware, size);
}

DriveReading READ_DRIVE_ON_LINE_QUIET()
{
    DriveReading reading;
    reading.drive.port = portLine().device;
    reading.drive.station = SLAVE_ADDRESS;
    // A read on a port that went away would ask for the communications setup: the
    // program's own reads stay quiet, the port's loss is told once by the link.
    const RegisterRead readWhileOpen = [](quint8 address, quint16 reg, quint16& value) {
        return PORT_OPEN && READ_REGISTER_QUIET(address, reg, value);
    };
    const int family = detectFamily(readWhileOpen, readWhileOpen);
    const int firmware = family < 0 ? -1 : readFirmware(family, readWhileOpen);
    const int size = firmware < 0 || !PORT_OPEN ? -1 : READ_DRIVE_SIZE_CODE(family, quint8(SLAVE_ADDRESS));
    if (size < 0 || !PORT_OPEN) {
        // A drive that told its family answered; one that then kept the rest to itself is
        // there but not recognised.
        reading.answer = family >= 0 && PORT_OPEN ? DriveReading::Answer::NotRecognised
                                                  : DriveReading::Answer::NoAnswer;
        return reading;
    }
    NOTE_DRIVE_RECOGNISED(family, firmware, size);
    reading.answer = DriveReading::Answer::Recognised;
    reading.drive = DRIVE_ON_LINE();
    return reading;
}

bool READ_STATUS_WORD(int family, quint16& word)
{
    return READ_REGISTER_QUIET(SLAVE_ADDRESS, statusRegister(family), word);
}

bool READ_FAULT_CODE(int family, quint16& code)
{
    const quint16 reg = family == FAMILY_WEZ6600 ? DriveRegister::WezFault : DriveRegister::JovFault;
    return READ_REGISTER_QUIET(SLAVE_ADDRESS, reg, code);
}

bool READ_PID_SETPOINT_LOCATION(quint16& value)
{
    return READ_REGISTER_QUIET(SLAVE_ADDRESS, DriveRegister::JovPidSetpointLocation, value);
}

bool CHECK_DRIVE_STOPPED(int family)
{
    quint16 word = 0;
    if (!READ_REGISTER(SLAVE_ADDRESS, statusRegister(family), word))
        return false;
    if (word & STATUS_RUNNING_BIT) {
        platform::beepAndWarn(QStringLiteral("STOP DRIVE FIRST!"));
        return false;
    }
    return true;
}

bool IS_DRIVE_RUNNING(int family, bool& running)
{
    running = false;
    quint16 word = 0;
    if (!READ_REGISTER(SLAVE_ADDRESS, statusRegister(family), word))
        return false;
    running = word & STATUS_RUNNING_BIT;
    return true;
}
