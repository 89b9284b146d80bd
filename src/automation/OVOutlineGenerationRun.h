#pragma once

#include "automation/OVOutlineGenerationLine.h"
#include "automation/OVOutlineGenerationRequest.h"
#include "automation/OVTextLinks.h"
#include "automation/OVAutomationPartsPointer.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class OVOutlineGenerator;
class OVOutlineLineParser;
class OVPageTextReadAhead;
class PDFPageText;

// One outline generation, or linking of marked lines to their pages, as
// the user starts it: the text of the pages is read on a worker while
// progress is told and the run can be cancelled; the items or links are
// made on the main thread at the end, as one undo step. A cancelled run
// changes nothing but the stored settings.
class OVOutlineGenerationRun : public QObject
{
    Q_OBJECT

public:
    // Outlines from a table of contents or from links; links from a table
    // of contents or from an index.
    enum class Source { TableOfContents, Links, ContentsLinks, IndexLinks };

    OVOutlineGenerationRun(OVAutomationPartsPointer document, Source source, OVOutlineGenerationRequest request,
                           QObject *parent = nullptr);
    ~OVOutlineGenerationRun() override;

    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    // The lines or entries a linking run read, once it has.
    int linesRead() const { return m_linesRead; }

signals:
    // What the run is doing, for the status bar.
    void progress(const QString &status);
    // The run inserted that many items, made that many contents links or
    // linked that many index entries (0: none, and no undo step).
    void finished(int inserted);
    void cancelled();

private:
    void readSourcePages();
    void generate();
    // Parses the next lines of the table of contents, and comes back for
    // more after the events waiting, so that Cancel is heard.
    void parseTableOfContents();
    void findHeadings();
    void insertTableOfContents();
    void planLinks();
    void addLinks();
    // Reads the pages sought names on the worker, keeping where each text
    // stands, then calls then.
    void findPoints(const std::map<int, QStringList> &sought, OVTextLinks::Locate locate, void (OVOutlineGenerationRun::*then)());
    void end(int inserted);

    OVAutomationPartsPointer m_document;
    Source m_source;
    OVOutlineGenerationRequest m_request;
    std::unique_ptr<OVOutlineGenerator> m_generator;
    std::unique_ptr<OVPageTextReadAhead> m_reader;
    std::unique_ptr<OVOutlineLineParser> m_parser;
    // The texts read ahead, kept while the run reads them.
    std::vector<std::shared_ptr<const PDFPageText>> m_texts;
    int m_pagesToRead = 0;
    int m_pagesDone = 0;
    bool m_running = false;
    // Table-of-contents items, or links.
    QList<OVOutlineGenerationLine> m_lines;
    QList<OVTextLink> m_links;
    int m_linesRead = 0;
    // Where sought texts were found, by page and text.
    std::map<std::pair<int, QString>, std::optional<QPointF>> m_points;
};
