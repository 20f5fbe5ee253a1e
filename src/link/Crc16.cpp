/*
 * Computes the CRC-16/MODBUS checksum bit by bit, a byte at a time, with no table.
 */
#include "link/Crc16.h"

quint16 CALC_CRC16(QByteArrayView bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}
