#pragma once
// Everything that switching the selection and rebuilding changes: the selection, the
// tables, the drive ratings and the flash file's serial reference settings. Taken before
// a load or a read that may yet be refused, and put back when it is, so the program is
// left exactly as it was found.

#include "model/ParamRec.h"

#include <array>

class ProgramMemorySnapshot {
public:
    ProgramMemorySnapshot();
    void restore() const;

private:
    int m_family, m_size, m_controlMethod, m_firmwareIndex, m_modelIndex;
    quint16 m_firmwareVersion;
    bool m_standardSoftware, m_transparentSoftware;
    ParamTable m_params;
    OscilloscopeTable m_monitors;
    std::array<float, 12> m_ratings{};
    quint16 m_serialMax, m_serialMin, m_serialStep;
    bool m_serialLimits;
    QString m_serialUnit;
};
