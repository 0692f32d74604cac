#pragma once
// The whole process's CPU time so far, in ms: the driver's threads count too, which is
// what a frame really costs on a software renderer.
#include <sys/resource.h>

inline double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}
