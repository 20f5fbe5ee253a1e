#pragma once
// CRC-16/MODBUS over a frame's bytes; frames carry it low byte first.

#include <QByteArrayView>
#include <QtGlobal>

quint16 CALC_CRC16(QByteArrayView bytes);
