#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class PDFSource;
class QPDF;

// A document's page labels: ranges of pages, each numbered in a style from a
// start value after an optional prefix.
class PDFPageLabels
{
public:
    struct Range {
        int firstIndex = 0;
        QChar style; // 'D' decimal, 'R'/'r' roman, 'A'/'a' letters; null: prefix only
        QString prefix;
        int start = 1;
        bool operator==(const Range &) const = default;
    };

    PDFPageLabels() = default;
    explicit PDFPageLabels(QList<Range> ranges);
    // The /PageLabels number tree of the source's catalogue; a damaged tree
    // gives the labels read up to the damage, which the source notes.
    static PDFPageLabels read(const PDFSource &source);
    // Ranges that label page i with labels[i], as few as the labels allow;
    // none when every page is labelled with its number.
    static PDFPageLabels forLabels(const QStringList &labels);
    // Writes /PageLabels into the catalogue, for a document of pageCount
    // pages; removes it when there are no ranges.
    void write(QPDF &pdf, int pageCount) const;

    bool isEmpty() const { return m_ranges.isEmpty(); }
    const QList<Range> &ranges() const { return m_ranges; }
    // The label of the page at index; null when there are no ranges.
    QString labelAtIndex(int index) const;

    static QString formatNumber(int number, QChar style);

private:
    static QString labelInRange(const Range &range, int index);

    QList<Range> m_ranges; // by firstIndex, ascending
};
