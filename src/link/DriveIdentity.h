#pragma once
// Which drive is connected (family, firmware, size) and the few status registers other
// commands need before they act. -1 stands for a missing answer.

#include <QString>
#include <QtGlobal>
#include <memory>

// Identity and status registers, before BASE_ADDRESS is added.
namespace DriveRegister {
inline constexpr quint16 JovProbe = 0x2059;
inline constexpr quint16 WezIdentity = 0x0000;
inline constexpr quint16 JovFirmware = 0x0600;
inline constexpr quint16 WezFirmware = 0x0006;
inline constexpr quint16 JovSize = 0x0602;
inline constexpr quint16 JovStatus = 0x0709;
inline constexpr quint16 WezStatus = 0x2101;
inline constexpr quint16 JovFault = 0x0708;
inline constexpr quint16 WezFault = 0x2100;
inline constexpr quint16 JovPidSetpointLocation = 0x0321;
}  // namespace DriveRegister

inline constexpr quint16 STATUS_RUNNING_BIT = 0x0001;
inline constexpr quint16 STATUS_PASSWORD_LOCK_BIT = 0x0800;  // WEZ6600

// 0 JOV6600, 1 WEZ6600, -1 no answer.
int DETECT_DRIVE_FAMILY();
// Firmware number (hundredths for JOV6600, tenths for WEZ6600), or -1.
int READ_FIRMWARE_VERSION(int family);
// The size code, UNKNOWN_SIZE when the catalogue holds no such model, -1 no answer.
int READ_DRIVE_SIZE_CODE(int family, quint8 address);
// The three reads above, with the "please wait" window and, with option L12, the result.
void RECOGNIZE_DRIVE(int& family, int& firmware, int& size);

bool READ_STATUS_WORD(int family, quint16& word);
bool READ_FAULT_CODE(int family, quint16& code);
bool READ_PID_SETPOINT_LOCATION(quint16& value);
// True when the drive is stopped; a running drive gets "STOP DRIVE FIRST!".
bool CHECK_DRIVE_STOPPED(int family);
// True when the status could be read; `running` is its running bit.
bool IS_DRIVE_RUNNING(int family, bool& running);

// The two recognition windows, installed by the program; without them nothing is shown.
class RecognitionWindows {
public:
    virtual ~RecognitionWindows() = default;
    // "Scanning drive please wait...", not modal.
    virtual void showScanning(const QString& text) = 0;
    virtual void hideScanning() = 0;
    // "Automatic Drive Recognition", modal, closing itself after a countdown.
    virtual void showResult(const QString& model, const QString& firmware,
                            const QString& driveType) = 0;
};
RecognitionWindows* installRecognitionWindows(RecognitionWindows* windows);
