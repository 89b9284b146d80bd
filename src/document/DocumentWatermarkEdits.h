#pragma once

#include <QSizeF>

#include <memory>
#include <vector>

class OVWatermark;
class PDFOrvelDocument;

// The settings sheet edits a document's watermarks in place. This keeps
// copies of them as they were, so that a cancelled sheet puts them back
// without a trace and an accepted one records the whole edit as one undoable
// replacement.
class DocumentWatermarkEdits
{
public:
    using Watermarks = std::vector<std::shared_ptr<OVWatermark>>;

    // Takes copies of document's watermarks; document must outlive this.
    explicit DocumentWatermarkEdits(PDFOrvelDocument &document);

    const Watermarks &baseline() const { return m_baseline; }

    // Puts copies of the baseline back, without undo.
    void cancel();
    // Records the edits as an undoable replacement of the baseline, then
    // takes the baseline again.
    void apply();

    // Sets watermark to its natural size.
    void resetToOriginalSize(OVWatermark &watermark);
    // A size control with tag (1 width, 2 height) took value: with
    // constrained on, the other extent follows in the proportion the
    // watermark had.
    void sizeChanged(OVWatermark &watermark, int tag, double value, bool constrained);
    // The proportion is the selected watermark's: a new selection forgets it.
    void selectionChanged() { m_previousSize = QSizeF(0, 0); }

    // Degrees brought once into 0 to 360: 370 is 10, -10 is 350.
    static float normalisedRotation(float degrees);

private:
    // Watermarks define no equality: the lists differ unless both are empty.
    bool edited() const;

    PDFOrvelDocument &m_document;
    Watermarks m_baseline;
    QSizeF m_previousSize{0, 0};
};
