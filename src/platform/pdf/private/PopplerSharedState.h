#pragma once

// poppler makes its shared colour profiles the first time a graphics state is
// made, unguarded: two threads drawing or reading their first page at once
// race on them, and one thread's profile is lost. Call this before poppler
// draws or reads a page on any thread; the first call makes them, once.
void preparePopplerSharedState();
