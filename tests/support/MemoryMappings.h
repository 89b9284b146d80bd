#pragma once

#include <string>

// The kernel's flags (VmFlags in /proc/self/smaps) of the mapping that holds
// address, each followed by a space ("hg " where huge pages are advised);
// empty when no mapping holds it.
std::string mappingFlags(const void *address);
