/*
 * Holds the fixed catalogue of JOV6600 and WEZ6600 models and answers lookups on it: texts and
 * model codes by family and size, and the size of a model code. DEFINE_MODEL_LIST copies the
 * catalogue into MODEL_LIST through ADD_MODEL. FAMILY_MODEL_POSITION then searches that list, not
 * the catalogue, so it returns -1 for every size until the list is built.
 */
#include "model/DriveSize.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"

namespace {

struct CatalogueModel {
    int family;
    int size;
    const char* code;
    const char* description;
};

// In catalogue order: the model list's positions follow it within each family.
constexpr CatalogueModel kCatalogue[] = {
    {FAMILY_JOV6600, 0, "JOVF50#0-2", "JOVF50#0-2 (230V 1ph/3ph 0.5HP)"},
    {FAMILY_JOV6600, 1, "JOV001#0-2", "JOV001#0-2 (230V 1ph/3ph 1.0HP)"},
    {FAMILY_JOV6600, 2, "JOV002#0-2", "JOV002#0-2 (230V 1ph/3ph 2.0HP)"},
    {FAMILY_JOV6600, 3, "JOV003#0-2", "JOV003#0-2 (230V 1ph/3ph 3.0HP)"},
    {FAMILY_JOV6600, 4, "JOV005#0-2", "JOV005#0-2 (230V 3ph 5.0HP)"},
    {FAMILY_JOV6600, 5, "JOV007#0-2", "JOV007#0-2 (230V 3ph 7.5HP)"},
    {FAMILY_JOV6600, 8, "JOV001#0-4", "JOV001#0-4 (460V 1ph/3ph 1.0HP)"},
    {FAMILY_JOV6600, 9, "JOV002#0-4", "JOV002#0-4 (460V 1ph/3ph 2.0HP)"},
    {FAMILY_JOV6600, 10, "JOV003#0-4", "JOV003#0-4 (460V 1ph/3ph 3.0HP)"},
    {FAMILY_JOV6600, 11, "JOV005#0-4", "JOV005#0-4 (460V 1ph/3ph 5.0HP)"},
    {FAMILY_JOV6600, 12, "JOV007#0-4", "JOV007#0-4 (460V 3ph 7.5HP)"},
    {FAMILY_JOV6600, 13, "JOV010#0-4", "JOV010#0-4 (460V 3ph 10 HP)"},
    {FAMILY_JOV6600, 20, "JOVF25#0-1", "JOVF25#0-1 (230V 1ph/3ph 0.25HP)"},
    {FAMILY_JOV6600, 21, "JOVF50#0-1", "JOVF50#0-1 (230V 1ph/3ph 0.5HP)"},
    {FAMILY_JOV6600, 22, "JOV001#0-1", "JOV001#0-1 (230V 1ph/3ph 1.0HP)"},
    {FAMILY_WEZ6600, 101, "WEZF25A0-1", "WEZF25A0-1 (115V 1ph 0.25HP)"},
    {FAMILY_WEZ6600, 102, "WEZF50A0-1", "WEZF50A0-1 (115V 1ph 0.50HP)"},
    {FAMILY_WEZ6600, 103, "WEZF25A0-2", "WEZF25A0-2 (230V 1/3ph 0.25HP)"},
    {FAMILY_WEZ6600, 104, "WEZF50A0-2", "WEZF50A0-2 (230V 1/3ph 0.50HP)"},
    {FAMILY_WEZ6600, 105, "WEZ001A0-2", "WEZ001A0-2 (230V 1/3ph 1.0HP)"},
    {FAMILY_WEZ6600, 106, "WEZ002A0-2", "WEZ002A0-2 (230V 3ph 2.0HP)"},
};

// Linear search for the first entry matching both family and size, else nullptr; for example
// (FAMILY_WEZ6600, 5) finds none, because size 5 exists only under FAMILY_JOV6600.
const CatalogueModel* find(int family, int size)
{
    for (const CatalogueModel& m : kCatalogue)
        if (m.family == family && m.size == size)
            return &m;
    return nullptr;
}

bool knownFamily(int family)
{
    return family == FAMILY_JOV6600 || family == FAMILY_WEZ6600;
}

}  // namespace

bool ADD_MODEL(int position, int sizeCode, const QString& description, int family)
{
    // Refused before the tables are set up or once MODEL_LIST is full; DEFINE_MODEL_LIST ignores
    // the result, so a refused model is simply absent from the list.
    if (!TABLES_INITIALISED() || MODEL_LIST.full())
        return false;
    // Descriptions are cut to 35 characters, and MODEL_COUNT grows only for an accepted model.
    MODEL_LIST.append({quint8(position), sizeCode, description.left(35), family});
    ++MODEL_COUNT;
    return true;
}

void DEFINE_MODEL_LIST()
{
    // Positions start at 1 and are counted separately for each family, so the first WEZ6600 model
    // gets position 1 again.
    int position[2] = {0, 0};
    for (const CatalogueModel& m : kCatalogue)
        ADD_MODEL(++position[m.family], m.size, MODEL_TEXT(m.family, m.size), m.family);
}

QString MODEL_TEXT(int family, int size)
{
    if (!knownFamily(family))
        return {};
    const CatalogueModel* m = find(family, size);
    return m ? QLatin1String(m->description) : QStringLiteral("UNKNOWN");
}

QString MODEL_CODE(int family, int size)
{
    if (!knownFamily(family))
        return {};
    const CatalogueModel* m = find(family, size);
    return m ? QLatin1String(m->code) : QStringLiteral("????");
}

int MODEL_CODE_TO_SIZE(const QString& code)
{
    // Both families are searched and the comparison is case-sensitive, so "jovf50#0-2" gives
    // UNKNOWN_SIZE.
    for (const CatalogueModel& m : kCatalogue)
        if (code == QLatin1String(m.code))
            return m.size;
    return UNKNOWN_SIZE;
}

QString MODEL_HP_TEXT(int family, int size)
{
    // Only WEZ6600 has these texts: any other family gets an empty string, and a WEZ6600 size
    // outside 101..106 gets "UNKNOWN"; MODEL_VOLTAGE_TEXT follows the same rule.
    if (family != FAMILY_WEZ6600)
        return {};
    switch (size) {
    case 101: case 103: return QStringLiteral("0.25HP");
    case 102: case 104: return QStringLiteral("0.50HP");
    case 105: return QStringLiteral("1.0HP");
    case 106: return QStringLiteral("2.0HP");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString MODEL_VOLTAGE_TEXT(int family, int size)
{
    if (family != FAMILY_WEZ6600)
        return {};
    switch (size) {
    case 101: case 102: return QStringLiteral("115V 1 PHASE");
    case 103: case 104: case 105: return QStringLiteral("230V 1/3 PHASE");
    case 106: return QStringLiteral("230V 3 PHASE");
    default: return QStringLiteral("UNKNOWN");
    }
}

int FAMILY_MODEL_POSITION(int family, int size)
{
    // Counts only that family's entries of MODEL_LIST; for example, WEZ6600 size 103 comes after
    // 101 and 102 and gets position 2.
    int position = 0;
    for (const MODEL_REC& m : MODEL_LIST) {
        if (m.Family != family)
            continue;
        if (m.SizeCode == size)
            return position;
        ++position;
    }
    return -1;
}

bool IS_CATALOGUE_SIZE(int family, int size)
{
    return find(family, size) != nullptr;
}
