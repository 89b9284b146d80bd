#pragma once

// Documents of known text for the outline automation's tests.

#include "support/HeldOrvelDocument.h"
#include "support/TextPdfBuilder.h"

#include "automation/OVAutomationParts.h"
#include "automation/OVOutlineGenerationRequest.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFSelection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TextPdfBuilder::Line;
using TextPdfBuilder::Page;

// A document of pages whose labels, when given, replace their numbers.
class AutomationDocument
{
public:
    explicit AutomationDocument(const QList<Page> &pages, const QStringList &labels = {})
        : AutomationDocument(TextPdfBuilder::build(pages), labels)
    {
    }
    AutomationDocument(const QByteArray &bytes, const QStringList &labels)
        : defaults(dir.filePath(QStringLiteral("test.defaults")))
    {
        QString error;
        EXPECT_TRUE(master().loadData(bytes, &error)) << error.toStdString();
        for (int index = 0; index < labels.size(); ++index)
            master().orvelPageAtIndex(index)->setPrivateLabel(labels[index]);
        held.undo().undoManager().setGroupsByEvent(false);
    }

    OVPDFDocument &master() { return held.pages().masterPDFDocument(); }
    std::shared_ptr<PDFPage> page(int index) { return master().pageAtIndex(index); }

    QTemporaryDir dir;
    UserDefaults defaults;
    HeldOrvelDocument held{defaults};
    OVAutomationParts document{held.pages(), held.undo(), held.settings(), held.families(), held.viewLink()};
};

// Lines at the given left margins (from x 100), 20 points apart from the
// top of a letter page.
inline Page pageOfLinesAt(const QList<std::pair<QString, double>> &lines)
{
    Page page;
    double y = 700;
    for (const auto &[text, margin] : lines) {
        page.lines.append(Line{text, QPointF(100 + margin, y)});
        y -= 20;
    }
    return page;
}

// A page with one line of text, at the top.
inline Page pageSaying(const QString &text)
{
    return pageOfLinesAt({{text, 0}});
}

// Labels depth first, children indented by a dot.
inline QStringList outlineLabels(const std::shared_ptr<PDFOutline> &parent, const QString &indent = {})
{
    QStringList all;
    for (int index = 0; parent && index < parent->numberOfChildren(); ++index) {
        all << indent + parent->childAtIndex(index)->label();
        all << outlineLabels(parent->childAtIndex(index), indent + QLatin1Char('.'));
    }
    return all;
}

// An area over the whole of a letter page.
inline const QRectF kWholePage(0, 0, 612, 792);

// A table of contents of count lines "Chapter k Topic k ..... p", 30 to a
// page labelled c1, c2 ..., before ten pages labelled 1 to 10 that the
// lines lead to in turn; a request over the contents under the default terms.
class ChapterContents
{
public:
    explicit ChapterContents(int count) : count(count), made(pages(count), labels(count))
    {
        request.start = 0;
        request.end = contentsPages(count) - 1;
        request.areas = {kWholePage};
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    }

    // The label of the item line k (from 1) makes, and the index of its page.
    static QString label(int k) { return QStringLiteral("%1 Topic %1").arg(k); }
    int pageOf(int k) const { return contentsPages(count) + (k - 1) % 10; }

    const int count;
    AutomationDocument made;
    OVOutlineGenerationRequest request;

private:
    static constexpr int kLinesOnAPage = 30;
    static int contentsPages(int count) { return (count + kLinesOnAPage - 1) / kLinesOnAPage; }
    static QList<Page> pages(int count)
    {
        QList<Page> all;
        for (int first = 1; first <= count; first += kLinesOnAPage) {
            QList<std::pair<QString, double>> lines;
            for (int k = first; k < first + kLinesOnAPage && k <= count; ++k)
                lines.append({QStringLiteral("Chapter %1 Topic %1 ..... %2").arg(k).arg((k - 1) % 10 + 1), 0});
            all.append(pageOfLinesAt(lines));
        }
        for (int index = 1; index <= 10; ++index)
            all.append(pageSaying(QStringLiteral("Topic page %1").arg(index)));
        return all;
    }
    static QStringList labels(int count)
    {
        QStringList all;
        for (int index = 1; index <= contentsPages(count); ++index)
            all.append(QStringLiteral("c%1").arg(index));
        for (int index = 1; index <= 10; ++index)
            all.append(QString::number(index));
        return all;
    }
};

// A first page of text to link, labelled "i", then pages labelled 1, 2 ...
// each with a heading naming its number ("Heading 1" for heading
// "Heading %1"), and a request over the whole first page.
class LinkedPages
{
public:
    LinkedPages(const Page &first, int pageCount, const QString &heading)
        : made(pages(first, pageCount, heading), labels(pageCount))
    {
        request.start = 0;
        request.end = 0;
        request.areas = {kWholePage};
    }

    // The links of the first page, in the order they were made.
    QList<std::shared_ptr<PDFAnnotationLink>> links()
    {
        QList<std::shared_ptr<PDFAnnotationLink>> all;
        for (const auto &annotation : made.page(0)->annotations())
            if (annotation->kind() == PDFAnnotation::Kind::Link)
                all.append(std::static_pointer_cast<PDFAnnotationLink>(annotation));
        return all;
    }
    int targetOf(const PDFAnnotationLink &link) { return made.master().indexForPage(link.destination()->page().get()); }

    AutomationDocument made;
    OVOutlineGenerationRequest request;

private:
    static QList<Page> pages(const Page &first, int count, const QString &heading)
    {
        QList<Page> all{first};
        for (int index = 1; index <= count; ++index)
            all.append(pageOfLinesAt({{"Page text", 0}, {heading.arg(index), 0}}));
        return all;
    }
    static QStringList labels(int count)
    {
        QStringList all{"i"};
        for (int index = 1; index <= count; ++index)
            all.append(QString::number(index));
        return all;
    }
};

} // namespace
