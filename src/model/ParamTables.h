#pragma once
// The parameter model's tables and how they are built, validated and rebuilt in place.

#include "model/ParamRec.h"

#include <initializer_list>

extern ParamTable PARAM_LIST;
extern OscilloscopeTable OSCILLOSCOPE_LIST;
extern FirmwareTable FIRMWARE_LIST;
extern ModelTable MODEL_LIST;

// Everything a definition routine hands to ADD_PARAMETER / ADD_OSCILLOSCOPE_PARAMETER.
struct ParamDefinition {
    QString group;
    quint16 number = 0;
    quint16 address = 0;
    QString name;
    QString unitText;
    std::array<double, 4> defaults{};
    double min = 0, max = 0, scale = 1;
    Availability inMethod{1, 1, 1, 1};
    int editType = 0;  // for monitor values: the signal kind
    quint8 extraFlag = 1;
    quint8 runChange = 0;
    FirmwareBits firmwareSet;
    quint8 sizeDependent = 0;
    quint8 motorDependent = 0;
    quint8 excluded = 0;
    qint32 advanced = 0;
};

FirmwareBits allFirmware();
FirmwareBits firmwareFrom(int position);

// buildFlag 0 adds a record (first build only), 1 overwrites the next one in place.
void ADD_PARAMETER(int buildFlag, const ParamDefinition& d);
void ADD_OSCILLOSCOPE_PARAMETER(int buildFlag, const ParamDefinition& d);
// Restarts the list numbering that ADD_PARAMETER / ADD_OSCILLOSCOPE_PARAMETER count.
void RESET_LIST_NUMBER();

void DEFINE_PARAMETER_LIST(int buildFlag);
void DEFINE_OSCILLOSCOPE_LIST(int buildFlag);

void CLEAR_STRING_COUNTS(int buildFlag);
void BUILD_STRING_LISTS();
void REBUILD_STRING_LISTS();

void LOAD_ACTIVE_VALUES();
void STORE_ACTIVE_VALUES();

// The first build at start-up: INIT_GLOBALS, then every table for JOV6600 size 0.
void INITIALIZE_TABLES();
bool TABLES_INITIALISED();

// Rebuilds the model in place for DRIVE_FAMILY / DRIVE_SIZE / CONTROL_METHOD.
// Refuses (false, nothing changed) a size the family's catalogue does not hold: such a
// size has no ratings and would leave limits of another drive behind.
// While flash firmware is selected its flash definitions are applied again on top
// (APPLY_SELECTED_FLASH_FIRMWARE); false also when they cannot be, the standard
// definitions then being in place.
// withOptionLists false is the rebuild of New and Restore Default.
bool REBUILD_TABLES(bool withOptionLists = true);
