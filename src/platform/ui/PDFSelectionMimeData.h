#pragma once

#include <QMimeData>

#include <memory>

class PDFSelection;

// A selection's text offered to other programs, made only when one of them
// asks for it: a long selection costs nothing until it is pasted.
class PDFSelectionMimeData : public QMimeData
{
public:
    explicit PDFSelectionMimeData(std::shared_ptr<const PDFSelection> selection);

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const PDFSelection> m_selection;
    mutable QString m_text;
};
