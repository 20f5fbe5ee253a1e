#pragma once
// The keypad's rules without the line: the registers of each family, the request flags
// and the order they are served in, the bits of the operation command word, what the
// status word lights, and the frequency reference from typed text to register value.

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

struct KeypadFamily {
    int family;
    QString name;                    // "JOV6600"
    quint16 commandRegister;         // COMMAND_REGISTER
    quint16 referenceRegister;       // REFERENCE_REGISTER
    quint16 resetRegister;
    quint16 maxFrequencyRegister;
    int frequencyScale;              // KEYPAD_FREQUENCY_SCALE: raw / scale = Hz
    quint16 operationSourceRegister;
    quint16 referenceSourceRegister;
    bool readsPidLocation;
};
const KeypadFamily& keypadFamily(int family);

inline constexpr quint16 OPERATION_SOURCE_SERIAL = 3, OPERATION_SOURCE_OFF = 0;
inline constexpr quint16 REFERENCE_SOURCE_SERIAL = 4, REFERENCE_SOURCE_OFF = 1;
inline constexpr quint16 FAULT_RESET_VALUE = 2;
inline constexpr double OFFLINE_MAX_FREQUENCY = 60.0;

// In the order a pass serves them: at most one per pass.
enum class KeypadRequest {
    Stop, Run, Reset, Jog, Direction, Reference, OperationOn, ReferenceOn, OperationOff, ReferenceOff,
};
inline constexpr int KEYPAD_REQUEST_COUNT = 10;

class KeypadRequests {
public:
    void set(KeypadRequest r) { m_flags[size_t(r)] = true; }
    void clear(KeypadRequest r) { m_flags[size_t(r)] = false; }
    bool isSet(KeypadRequest r) const { return m_flags[size_t(r)]; }
    void clearAll() { m_flags.fill(false); }
    // The first set flag in serving order.
    std::optional<KeypadRequest> next() const;

private:
    std::array<bool, KEYPAD_REQUEST_COUNT> m_flags{};
};

// Operation command word: bits 0-1 stop 1, run 2, jog 3; bits 4-5 forward 0x10, reverse 0x20.
enum class Operation : quint16 { Stop = 1, Run = 2, Jog = 3 };
quint16 COMMAND_WITH_OPERATION(quint16 word, Operation operation);
// The direction key sends reverse while the FWD lamp is on, else forward. The word read
// back may still hold a run command from before the drive stopped (a fault, a reset, its
// own keypad): unless the drive runs, bits 0-1 go out as 0, no command, so that a
// direction change never starts the motor.
quint16 COMMAND_WITH_DIRECTION(quint16 word, bool forwardLampOn, bool driveRuns);
inline bool COMMAND_IS_FORWARD(quint16 word) { return (word & 0x30) == 0x10; }

// What the keypad takes from the status word.
struct KeypadStatus {
    bool operationSerial = false;  // CSEQ, bit 10
    bool referenceSerial = false;  // CREF, bit 8
    bool forward = true;           // FWD lamp: bits 3-4 both clear
    // RUN lit (true), STOP lit (false), or both lamps keep their state (accelerating,
    // decelerating).
    std::optional<bool> running;
};
KeypadStatus DECODE_KEYPAD_STATUS(quint16 word);
// Bits 0-1 of the status word read 0: the motor stands.
inline bool STATUS_SHOWS_STOPPED(quint16 word) { return (word & 0x3) == 0; }
inline bool STATUS_SHOWS_DECELERATING(quint16 word) { return (word & 0x3) == 1; }
// Accelerating or running; decelerating is on the way to a stop.
inline bool STATUS_SHOWS_RUNNING(quint16 word) { return (word & 0x3) >= 2; }

// ---- frequency reference ----------------------------------------------------------------

// Typed reference text: digits with at most one decimal point and at least one digit.
// "", ".", "1..2" are no number.
std::optional<double> PARSE_REFERENCE_TEXT(const QString& text);

// How the reference goes on the wire for the firmware in force. A flash file's reference
// step and unit apply only while its flash firmware is selected.
struct ReferenceRules {
    int factor = 10;          // register value = Hz x factor
    QString unit = QStringLiteral("Hz");
};
ReferenceRules KEYPAD_REFERENCE_RULES(const KeypadFamily& family);

struct ReferenceValue {
    QString text;  // what REF1 shows: the number with 1 decimal
    quint16 raw = 0;
};
// The number clamped to 0..maxFrequency, rounded to 1 decimal, times the factor.
ReferenceValue REFERENCE_REGISTER_VALUE(double number, double maxFrequency, const ReferenceRules& rules);

// Knob positions are percent of the maximum frequency; a maximum of 0 or less gives 0.
int REFERENCE_KNOB_POSITION(double number, double maxFrequency);
double KNOB_REFERENCE(int position, double maxFrequency);

QString REFERENCE_TEXT(double number);  // 1 decimal, C locale
