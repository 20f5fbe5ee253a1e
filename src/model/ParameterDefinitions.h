#pragma once
// The built-in parameter definitions of both families, as data. A value may name a
// drive rating, evaluated from the ratings of the selected size at every build.

#include "model/ParamRec.h"

#include <span>

enum class Rating { None, FNAME, VNAME, VMIN, VMAX, IRATED, IDRIVE, VMID, VLOW, VOUTMAX };

struct Rated {
    constexpr Rated(double constant) : rating(Rating::None), factor(constant) {}
    constexpr Rated(Rating r, double f) : rating(r), factor(f) {}
    Rating rating;
    double factor;  // the constant itself when no rating is named
    double value() const;
};

enum class Firmware { All, From4, None };

struct BuiltInParameter {
    const char* group;
    quint16 number;
    quint16 address;
    const char* name;
    const char* unit;
    Rated defaultValue, min, max;
    double scale;
    int editType;
    Firmware firmware;
    bool runChange, sizeDependent, motorDependent, notInFlpg;
};

std::span<const BuiltInParameter> jovParameters();
std::span<const BuiltInParameter> wezParameters();
inline constexpr int WEZ_PLACEHOLDER_COUNT = 49;
