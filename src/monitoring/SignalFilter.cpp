/*
 * Filters the oscilloscope table down to the entries a signal selector offers, and maps each
 * selector item to its 1-based table position and name.
 */
#include "monitoring/SignalFilter.h"

namespace {

bool kindShown(int editType, SignalWindow window)
{
    switch (editType) {
    // These kinds are shown in every window; kind 10 is shown only on the monitor panel.
    case 0: case 3: case 4: case 6: case 7: case 8: case 9:
        return true;
    case 10:
        return window == SignalWindow::MonitorPanel;
    default:
        return false;
    }
}

}  // namespace

bool signalQualifies(const PARAM_REC& e, const SignalFilter& f)
{
    // Groups shorter than two characters never qualify.
    if (e.Group.size() < 2 || e.Group[0] != f.letter || !f.secondCharacters.contains(e.Group[1]))
        return false;
    // A control method outside 0 to 3 rejects the entry instead of indexing outside InMethod.
    if (f.controlMethod < 0 || f.controlMethod > 3 || e.InMethod[size_t(f.controlMethod)] == 0)
        return false;
    if (!kindShown(SIGNAL_KIND(e), f.window))
        return false;
    // A firmware index outside 0 to 255 rejects the entry before the bitset is tested.
    return f.firmwareIndex >= 0 && f.firmwareIndex <= 255 && e.FirmwareSet.test(size_t(f.firmwareIndex));
}

QList<int> signalMap(const OscilloscopeTable& list, int count, const SignalFilter& filter)
{
    QList<int> map;
    const int last = qMin(count, list.size());
    // Positions start at 1, and no position beyond count is offered.
    for (int p = 1; p <= last; ++p)
        if (signalQualifies(list[p], filter))
            map.append(p);
    return map;
}

QStringList signalNames(const OscilloscopeTable& list, const QList<int>& map)
{
    QStringList names;
    for (int p : map)
        names.append(list[p].Name);
    return names;
}
