#pragma once

// The allocator's set-up for the whole process.
namespace ProcessHeap {

// Backs the main heap with transparent huge pages where the system allows
// them, and keeps it from shrinking below a few hundred megabytes. Reading a
// long PDF makes qpdf allocate hundreds of megabytes in small pieces; in
// 4 KiB pages every first touch is a page fault, which on virtual machines
// costs more than the parsing itself, and memory handed back is faulted in
// again moments later. Call first thing in main, before any thread starts.
void useLargePages();

// Hands the memory the heap keeps free back to the system: for the end of
// a long piece of work (a find through a document, an export), whose
// hundreds of megabytes would otherwise stay with the process while the
// window sits idle.
void releaseFreeMemory();

} // namespace ProcessHeap
