#pragma once

class DocumentController;
class DocumentHandle;

// The file name of the user guide in the application's resources folder.
inline constexpr char kUserGuideFileName[] = "UserGuide.pdf";

// Help: opens the user guide from the resources folder of documents' opener
// in a window of its own, or brings its window to the front; null, with the
// user told why, when it cannot be opened.
DocumentHandle *openUserGuide(DocumentController &documents);
