#pragma once

#include <QFrame>

#include <memory>

class OVPDFView;
class PDFAnnotation;
class QPlainTextEdit;

// A note's pop-up over the editing view: where the user reads and types the
// note's text. What was typed becomes the note's text, one undo step, when
// the text loses the focus or the pop-up closes (its close button, Escape).
// It stays beside the note's icon as the pages scroll and zoom.
class OVNotePopup : public QFrame
{
    Q_OBJECT
public:
    // Opens the pop-up of note in view beside its icon, one pop-up at a
    // time: another note's closes first.
    static OVNotePopup *open(OVPDFView &view, const std::shared_ptr<PDFAnnotation> &note);
    // The pop-up open in view; null when none is.
    static OVNotePopup *of(const OVPDFView &view);
    ~OVNotePopup() override;

    const std::shared_ptr<PDFAnnotation> &note() const { return m_note; }
    QPlainTextEdit *textEdit() const { return m_text; }
    // Gives the note the text typed, unless it has it already.
    void commit();
    // Commits, then closes for good.
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OVNotePopup(OVPDFView &view, std::shared_ptr<PDFAnnotation> note);
    // Right of the note's icon, as much of it inside the view as fits.
    void place();

    OVPDFView &m_view;
    std::shared_ptr<PDFAnnotation> m_note;
    QPlainTextEdit *m_text;
};
