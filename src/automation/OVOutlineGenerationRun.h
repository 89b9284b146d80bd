#pragma once

#include "automation/OVOutlineGenerationRequest.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class OVOutlineGenerator;
class OVPageTextReadAhead;
class PDFOrvelDocument;
class PDFPageText;

// One outline generation as the user starts it: the text of the pages is
// read on a worker while progress is told and the run can be cancelled;
// the items are made and inserted on the main thread at the end, as one
// undo step. A cancelled run changes nothing but the stored settings.
class OVOutlineGenerationRun : public QObject
{
    Q_OBJECT

public:
    enum class Source { TableOfContents, Links };

    OVOutlineGenerationRun(PDFOrvelDocument &document, Source source, OVOutlineGenerationRequest request,
                           QObject *parent = nullptr);
    ~OVOutlineGenerationRun() override;

    void start();
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // What the run is doing, for the status bar.
    void progress(const QString &status);
    // The run inserted that many items (0: none, and no undo step).
    void finished(int inserted);
    void cancelled();

private:
    void readSourcePages();
    void generate();
    void findHeadings();
    void insertTableOfContents();
    void end(int inserted);

    QPointer<PDFOrvelDocument> m_document;
    Source m_source;
    OVOutlineGenerationRequest m_request;
    std::unique_ptr<OVOutlineGenerator> m_generator;
    std::unique_ptr<OVPageTextReadAhead> m_reader;
    // The texts read ahead, kept while the run reads them.
    std::vector<std::shared_ptr<const PDFPageText>> m_texts;
    int m_pagesToRead = 0;
    int m_pagesDone = 0;
    bool m_running = false;
    // Table-of-contents items and where their headings were found.
    struct Items;
    std::unique_ptr<Items> m_items;
};
