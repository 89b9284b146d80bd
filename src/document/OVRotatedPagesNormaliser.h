#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

class BackgroundJob;
class DocumentNotices;
class DocumentPagesContext;
class OVPDFPage;
class PDFPage;
class PDFSource;
struct OVPageLeads;
struct PDFRotatedPagesFlattened;

// Replaces each page of a newly opened master that carries a rotation by the
// same page with the rotation folded into its content, so that it shows as
// before with rotation 0. A worker finds the rotated pages and writes them
// turned, from the sources' bytes; back on this thread the links leading to
// them are found and the pages replaced, a few at a time, each found by
// identity, so that pages moved or removed meanwhile are no trouble. The new
// page keeps the label, its source name gets " (normalized)", and outline
// items and links that led to the old page lead to the same spot of the new
// one. It runs as the document opens and registers no undo. A long run tells
// its progress from its start, while the worker turns the pages and while
// they are replaced; cancelled before the first is replaced, it changes
// nothing.
class OVRotatedPagesNormaliser : public QObject
{
    Q_OBJECT
public:
    // From this many rotated pages the run tells its progress.
    static constexpr int progressThreshold = 21;

    OVRotatedPagesNormaliser(DocumentPagesContext &pages, DocumentNotices &notices, QObject *parent = nullptr);
    ~OVRotatedPagesNormaliser() override;

    // Counts the master's rotated pages and starts turning them, telling
    // turning(0, count) before it returns; false, doing nothing, when it has
    // no rotated page of a file. finished comes once they are replaced, also
    // when none could be.
    bool start();
    // Stops before the next page; the pages replaced stay replaced.
    void cancel();
    bool isRunning() const { return m_running; }
    // The rotated pages taken once the worker found them.
    int total() const;
    // From the start of a long run on.
    bool showsProgress() const;

signals:
    // turned of total rotated pages the worker turned, from none on.
    void turning(int turned, int total);
    // done pages of total replaced (skipped pages count as done).
    void progressed(int done, int total);
    void finished();

private:
    struct Entry;
    struct SourceRun;
    void flattened(std::vector<PDFRotatedPagesFlattened> results);
    void takeRotatedPages();
    void collectSomeLinks();
    void replaceSome();
    void replace(const Entry &entry);
    void end();

    DocumentPagesContext &m_pages;
    DocumentNotices &m_notices;
    std::vector<Entry> m_entries;
    std::vector<SourceRun> m_sources;
    std::unique_ptr<OVPageLeads> m_leads;
    std::unique_ptr<BackgroundJob> m_job;
    // As the run started.
    int m_counted = 0;
    size_t m_next = 0;
    // The master's pages whose links may lead to a page to be replaced.
    std::vector<std::shared_ptr<PDFPage>> m_pagesToLookThrough;
    size_t m_lookedThrough = 0;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_replacedAny = false;
};
