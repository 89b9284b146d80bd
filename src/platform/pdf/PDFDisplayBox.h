#pragma once

// The five page boxes of a PDF page, numbered as stored in documents and
// settings.
enum class PDFDisplayBox { Media = 0, Crop = 1, Bleed = 2, Trim = 3, Art = 4 };
