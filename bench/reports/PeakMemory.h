#pragma once
// The most memory the process has held so far, as the system counts it.

#include <sys/resource.h>

inline long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
