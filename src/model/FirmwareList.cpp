/*
 * Holds the built-in firmware entries of both families in FIRMWARE_LIST and finds entries by a
 * 0-based position counted among one family's entries only. A flash entry is told from a standard
 * one only by its number being above LAST_STANDARD_FIRMWARE_CODE.
 */
#include "model/FirmwareList.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <QLocale>

quint16 LAST_STANDARD_FIRMWARE_INDEX = 6;

bool ADD_FIRMWARE(int position, quint32 code, const QString& name, int family)
{
    if (!TABLES_INITIALISED() || FIRMWARE_LIST.full())
        return false;
    // Names are cut to 50 characters.
    FIRMWARE_LIST.append({quint8(position), code, name.left(50), family});
    ++FIRMWARE_COUNT;
    return true;
}

void DEFINE_FIRMWARE_LIST()
{
    ADD_FIRMWARE(1, 0, QStringLiteral("Standard Firmware"), FAMILY_JOV6600);
    ADD_FIRMWARE(2, 100, QStringLiteral("V1.00 Standard Firmware"), FAMILY_JOV6600);
    ADD_FIRMWARE(3, 101, QStringLiteral("V1.01 Standard Firmware"), FAMILY_JOV6600);
    ADD_FIRMWARE(4, 102, QStringLiteral("V1.02 Standard Firmware"), FAMILY_JOV6600);
    ADD_FIRMWARE(5, 103, QStringLiteral("V1.03 Standard Firmware"), FAMILY_JOV6600);
    ADD_FIRMWARE(1, 0, QStringLiteral("Standard Firmware"), FAMILY_WEZ6600);
    ADD_FIRMWARE(2, 15, QStringLiteral("V1.5 Standard Firmware"), FAMILY_WEZ6600);
    LAST_STANDARD_FIRMWARE_INDEX = 6;
}

const FIRMWARE_REC* FAMILY_FIRMWARE(int family, int position)
{
    if (position < 0)
        return nullptr;
    // seen counts only this family's entries, so FAMILY_FIRMWARE(FAMILY_WEZ6600, 1) is the "V1.5"
    // entry, which is the seventh entry of the whole list.
    int seen = 0;
    for (const FIRMWARE_REC& f : FIRMWARE_LIST)
        if (f.Family == family && seen++ == position)
            return &f;
    return nullptr;
}

bool IS_FLASH_FIRMWARE(int family, int position)
{
    const FIRMWARE_REC* f = FAMILY_FIRMWARE(family, position);
    return f && f->Code > LAST_STANDARD_FIRMWARE_CODE;
}

int FAMILY_FIRMWARE_POSITION(int family, quint32 code, Match match)
{
    int found = -1;
    for (int position = 0; const FIRMWARE_REC* f = FAMILY_FIRMWARE(family, position); ++position) {
        if (f->Code != code)
            continue;
        found = position;
        // With Match::Last the scan runs on to the family's end, so the last entry with that
        // number wins.
        if (match == Match::First)
            break;
    }
    return found;
}

QString FIRMWARE_TEXT(int family, quint32 code)
{
    // For example, 103 gives "1.03" for JOV6600 and 15 gives "1.5" for WEZ6600, always with the C
    // locale's decimal point.
    return family == FAMILY_WEZ6600 ? QLocale::c().toString(code / 10.0, 'f', 1)
                                    : QLocale::c().toString(code / 100.0, 'f', 2);
}

QString FIRMWARE_SHORT_TEXT(int family, quint32 code)
{
    return code == 0 ? QStringLiteral("STD") : FIRMWARE_TEXT(family, code);
}
