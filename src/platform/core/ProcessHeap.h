#pragma once

#include <optional>
#include <string>

// The allocator's set-up for the whole process.
namespace ProcessHeap {

// Starts the process again, once, with glibc's heap backed by transparent
// huge pages and kept from shrinking below a few hundred megabytes. Reading
// a long PDF makes qpdf allocate hundreds of megabytes in small pieces; in
// 4 KiB pages every first touch is a page fault, which on virtual machines
// costs more than the parsing itself, and memory handed back is faulted in
// again moments later. glibc takes these settings only from the environment
// it starts with. Call first thing in main, before any thread starts; when
// the process cannot be started again it carries on as it is.
void useLargePages(char **argv);

// The GLIBC_TUNABLES value useLargePages starts the process with, given the
// current one (null when unset); none when the current one already says
// whether to use huge pages: the user's choice, or the process started again.
std::optional<std::string> tunablesWithLargePages(const char *current);

} // namespace ProcessHeap
