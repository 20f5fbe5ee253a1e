#pragma once
// How each of the four meters looks (kind, LED colour, chart time span, trace colour),
// the custom meter scaling, and where both are kept in the settings store. Values read
// from the store are brought into range before anything uses them as an index, and
// corrected values are written back.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

inline constexpr int METER_COUNT = 4;
inline constexpr int PID_TREND_SLOT = 5;  // the PID trend's time span follows the meters'

enum MeterKind { ANGULAR_GAUGE = 0, LINEAR_GAUGE = 1, SLIDING_SCALE = 2, LED_DISPLAY = 3, TRENDING = 4 };
inline constexpr int METER_KIND_COUNT = 5;

// Shared by both panels and the meter setup; arrays are indexed by meter number (1-based).
struct MeterSettings {
    std::array<int, METER_COUNT + 1> METER_KIND{};
    std::array<int, METER_COUNT + 1> LED_COLOUR{};    // 0 lime, 1 red, 2 blue, 3 yellow, 4 lime
    std::array<int, PID_TREND_SLOT + 1> TIME_SPAN{};  // index into TIME_SPAN_TABLE
    std::array<int, METER_COUNT + 1> TRACE_COLOUR{};  // 0 black, 1 red, 2 blue, 3 yellow, 4 lime
    int METER_SETUP_SLOT = 1;
    int PREVIOUS_KIND = 0;
};
extern MeterSettings METER_SETTINGS;

// Custom meter scaling (the "Signal Scaling" dialog); 1-based, the panels use 1 to 4.
inline constexpr int SCALE_SLOTS = 6;
struct UserScale {
    std::array<double, SCALE_SLOTS + 1> METER_SCALE_MAX{};
    std::array<bool, SCALE_SLOTS + 1> METER_SCALE_ACTIVE{};
    std::array<double, SCALE_SLOTS + 1> OSC_SCALE_MAX{};
    std::array<bool, SCALE_SLOTS + 1> OSC_SCALE_ACTIVE{};
    int SCALE_SLOT = 1;
    int SCALE_MODE = 0;  // 0: meter scaling
};
extern UserScale USER_SCALE;

// The time spans of the meter charts and the PID trend.
struct TimeSpan {
    const char* text;
    int seconds;
};
inline constexpr int TIME_SPAN_COUNT = 27;
extern const std::array<TimeSpan, TIME_SPAN_COUNT> TIME_SPAN_TABLE;
QStringList timeSpanTexts();

// Colours as 0xRRGGBB.
quint32 ledColourRgb(int ledColour);
quint32 traceColourRgb(int traceColour);
inline const QStringList LED_COLOUR_NAMES = {"Lime", "Red", "Blue", "Yellow"};
inline const QStringList TRACE_COLOUR_NAMES = {"Black", "Red", "Blue", "Yellow", "Lime"};
// The LED colour box has four items; LED colour 4 is lime like 0.
int ledColourBoxIndex(int ledColour);

// Settings store of the meters: key ...\MON\SETTINGS, section "MENU".
extern const QString MONITOR_SETTINGS_KEY;
extern const QString SCALE_SETTINGS_KEY;  // ...\SCL\SETTINGS, section "SCALE"
// Reads every meter's values (and the PID trend's time span) with their limits; values
// out of range are corrected and written back.
void LOAD_METER_SETTINGS();
// Writes meter n's kind, LED colour, trace colour and time span.
void STORE_METER_SETTINGS(int meter);
// Writes the PID trend's time span (when the panel closes).
void STORE_PID_TIME_SPAN();

// The custom maximum: above 2000 becomes 2000, 0 or below becomes 1.
double clampScaleMaximum(double value);
// The number typed in the maximum field (C locale), or nothing.
std::optional<double> parseScaleText(const QString& text);
QString scaleText(double value);  // two decimals
// A typed maximum as it is kept: clamped, or `previous` when the text is no number.
double acceptedScaleMaximum(const QString& text, double previous);
// MSCALE1..6 and OSCALE1..6; texts that are no number leave the value as it was.
void LOAD_USER_SCALE();
// Writes MSCALEn for `slot`, as the field showed it.
void STORE_METER_SCALE(int slot, const QString& text);

// Start values of both, for tests.
void RESET_METER_SETTINGS();
