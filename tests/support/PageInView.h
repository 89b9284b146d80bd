#pragma once

class PDFView;

// Whether a view shows its current page drawn, not as blank paper: waits up
// to timeoutMs for dark pixels in the page's rectangle on the view's screen.
bool showsCurrentPageDrawn(PDFView &view, int timeoutMs = 10000);
