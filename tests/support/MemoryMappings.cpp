/*
 * Reads the process's own smaps once, remembering whether the last range read holds the address,
 * and returns the flags line of that mapping.
 */
#include "MemoryMappings.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>

std::string mappingFlags(const void *address)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        if (line.rfind("VmFlags:", 0) == 0) {
            if (inside)
                return line.substr(8) + ' ';
            continue;
        }
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        // Attribute lines such as "Rss:" do not scan as two hexadecimal numbers, so inside keeps
        // its value until the next range.
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2)
            inside = from <= where && where < to;
    }
    return {};
}
