#pragma once

#include <QString>

// Facts about the user and the system that the application asks for.
namespace SystemInformation {

// The full name of the user running the application: the first
// comma-separated part of the account's comment (GECOS) field, or the login
// name when that is empty.
QString fullUserName();

struct SystemVersion {
    int major = 0;
    int minor = 0;
    int bugFix = 0;
};

// The system version that every version test sees. Behaviour that once
// depended on the running system always takes its newest branch here, so the
// answer is fixed: 10.6.8, the newest release any of those tests tells apart
// (every "10.5 or later" and "10.6 or later" test answers yes). A higher
// major number is not used, as some tests also require a minor above 4.
SystemVersion systemVersion();

// The same version as text, "10.6.8".
QString productVersion();

// Whether the system version is at least major.minor.bugFix.
bool isSystemVersionAtLeast(int major, int minor, int bugFix);

// What a crash report or a feedback message tells of the machine.
int processorCount();
// The first processor's highest clock in MHz, 0 when the system does not say.
double processorSpeedMHz();
// Vendor and product as the firmware names them, "Unknown" without either.
QString machineModel();
// The running kernel, "Linux 6.1.0-18-amd64 #1 SMP …".
QString kernelVersion();
// "2.00 GHz" for one processor at 2000 MHz, "2x 2.00 GHz" for two.
QString processorSpeedText(int count, double megahertz);

} // namespace SystemInformation
