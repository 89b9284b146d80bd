#pragma once

#include <QList>
#include <QMap>
#include <QRectF>

#include <memory>
#include <vector>

class OVOutlineGenerationLine;
class PDFOutline;

// Where each generated outline item goes: levels by left margin, by section
// numbering, or all on one level, as the items come in reading order.
class OVOutlineLevels
{
public:
    OVOutlineLevels(int indentationStyle, std::shared_ptr<PDFOutline> root);

    // The parent of the next item, read from its line and the areas as they
    // apply to its page. Call placed with the item before asking for the next.
    std::shared_ptr<PDFOutline> parentFor(const OVOutlineGenerationLine &line, const QList<QRectF> &areas);
    void placed(const std::shared_ptr<PDFOutline> &item) { m_previous = item; }

private:
    // How many levels the line goes down (negative: up).
    int marginChange(const OVOutlineGenerationLine &line, const QList<QRectF> &areas);
    std::shared_ptr<PDFOutline> parentByNumbering(const OVOutlineGenerationLine &line);

    int m_style;
    std::shared_ptr<PDFOutline> m_root;
    std::shared_ptr<PDFOutline> m_parent;
    std::shared_ptr<PDFOutline> m_previous;
    // Margin levels.
    std::vector<double> m_margins; // of the indented levels
    double m_previousMargin;
    bool m_indentNext = false;
    // Numbering levels: the parent of each level's items.
    QMap<int, std::shared_ptr<PDFOutline>> m_parents;
    int m_previousNumbering = 0;
};
