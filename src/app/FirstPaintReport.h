#pragma once

class PDFView;

// For measuring how soon a document shows: when the environment variable
// PDFORVEL_REPORT_FIRST_PAINT is set, the first paint of a view that shows a
// page's rendering prints, on the standard error, the time since the process
// started, the wall-clock time of that paint and the processor time the main
// thread (the one painting) had used by then.
namespace FirstPaintReport {

bool isWanted();
// Prints once view has first painted a rendering.
void watch(PDFView *view);

} // namespace FirstPaintReport
