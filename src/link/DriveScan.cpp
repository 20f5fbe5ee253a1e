/*
 * Holds the results of the last drive scan, each starting as "none". It also makes the display
 * name and the skeleton flash file of a firmware number the scan found. The flash file is written
 * only when nothing already stands at its path.
 */
#include "link/DriveScan.h"

#include "model/FlashFile.h"
#include "model/TextFile.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

int SCANNED_FAMILY = -1;
int SCANNED_FIRMWARE = -1;
int SCANNED_DRIVE_FIRMWARE = -1;
int SCANNED_SIZE = -1;
int SCANNED_CONTROL_METHOD = 0;
quint16 SCANNED_MODEL_INDEX = 0;
quint16 SCANNED_FIRMWARE_INDEX = 0;

QString CREATED_FIRMWARE_NAME(int firmware)
{
    // The number counts hundredths, padded with zeros to five characters: 205 gives 2.05 and then
    // "02.05 Firmware"; 1234 gives "12.34 Firmware" unpadded.
    return QStringLiteral("%1 Firmware")
        .arg(QLocale::c().toString(firmware / 100.0, 'f', 2), 5, QChar('0'));
}

bool CREATE_FLASH_FILE(int firmware)
{
    const QString name = FLASH_FILE_NAME(quint32(firmware));
    const QString path = FLASH_FILE_PATH(name);
    if (QFileInfo::exists(path)) {
        // It may be a customer's own flash file that failed its check: never replace it.
        platform::warn(QDir::toNativeSeparators(path) +
                       QStringLiteral(" already exists and was not replaced."));
        return false;
    }
    // Four digits with leading zeros, e.g. 205 becomes "0205".
    const QString digits = QStringLiteral("%1").arg(firmware, 4, 10, QChar('0'));
    const QStringList lines = {
        QStringLiteral("[FLASH FILE INFORMATION]"),
        QString(),
        QStringLiteral("FILE TYPE  : JOV6600 FILE 1.00.00"),
        QStringLiteral("DATE       : ") +
            QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
        QString(),
        QStringLiteral("[FLASH NO.]"),
        QString(),
        digits,
        QString(),
        QStringLiteral("[FLASH NAME]"),
        QString(),
        QStringLiteral("Special software file"),
        QString(),
    };
    // Lines are joined with CR LF; a failed write is reported through SHOW_FILE_ERROR and returns
    // false.
    if (!WRITE_FILE_LINES(path, lines, "\r\n")) {
        SHOW_FILE_ERROR(1, path);
        return false;
    }
    return true;
}
