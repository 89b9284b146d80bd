#pragma once

// The allocator's set-up for the whole process.
namespace ProcessHeap {

// Starts the process again, once, with glibc's heap backed by transparent
// huge pages and kept from shrinking below a few hundred megabytes. Reading
// a long PDF makes qpdf allocate hundreds of megabytes in small pieces; in
// 4 KiB pages every first touch is a page fault, which on virtual machines
// costs more than the parsing itself, and memory handed back is faulted in
// again moments later. glibc takes these settings only from the environment
// it starts with. Call first thing in main, before any thread starts; when
// the process cannot be started again it carries on as it is. Settings the
// user gave in GLIBC_TUNABLES stand.
void useLargePages(char **argv);

} // namespace ProcessHeap
