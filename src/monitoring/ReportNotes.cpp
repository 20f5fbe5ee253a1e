/*
 * Holds the single installed ReportNotes pointer; installing swaps it without deleting either
 * object.
 */
#include "monitoring/ReportNotes.h"

#include <utility>

namespace {
ReportNotes* installed = nullptr;
}

ReportNotes* reportNotes()
{
    return installed;
}

ReportNotes* installReportNotes(ReportNotes* notes)
{
    return std::exchange(installed, notes);
}
