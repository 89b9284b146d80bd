#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class OVPackageStagingFolder;
class DocumentParts;
class PDFWriteJob;

// The steps of writing a package, in order.
enum class OVPackageSaveStep { Folder, Archive, Icon, Master, Preview, Exchange };

// Saving a document as a package, in two halves: capture() takes on the main
// thread everything the package needs (the archive, the icon, the master
// pages unrotated and without the document's own objects, a preview of the
// first two pages as shown); run() writes it on any thread.
//
// run() writes the new package into a hidden folder beside the target and
// then puts it in the target's place in one step, removing the old one. Until
// then the old package is untouched, and whatever fails, no trace of the new
// one stays behind. Where the folder beside cannot be written, a package is
// written into a hidden folder inside itself and its members are put in
// place one by one. A path that is a symbolic link is saved where it leads.
// As a save is about to capture the document, the document signals willSave:
// its window writes the view state a package keeps into the document's
// session.

class PDFOrvelPackageSaveJob
{
public:
    struct Progress
    {
        // At the start of each step, on the running thread.
        std::function<void(OVPackageSaveStep step)> step;
        // Before (done false) and after each page of the master.
        std::function<void(int index, int count, bool done)> page;
        // Asked at each step and page, from any thread: true stops the save
        // before the new package takes the old one's place.
        std::function<bool()> cancelled;
        // As the master's objects are written after its pages, in percent.
        std::function<void(int percent)> written;
    };

    // Null, with the reason in the user's words, when the document cannot be
    // written (a locked master). Changes nothing of the document.
    static std::unique_ptr<PDFOrvelPackageSaveJob> capture(DocumentParts &document, const QString &path,
                                                           QString *errorMessage = nullptr);
    ~PDFOrvelPackageSaveJob();

    QString path() const { return m_path; }
    // Whether files the user put inside the package it replaces stay in the
    // new one, as they do where a document is saved in place; else the new
    // package holds only what the save wrote. Not by default.
    void setKeepsFilesOfUser(bool keeps) { m_keepsFilesOfUser = keeps; }

    // Runs once. False, with the reason in the user's words, when the
    // package could not be written or put in place.
    bool run(const Progress &progress = {}, QString *errorMessage = nullptr);

private:
    PDFOrvelPackageSaveJob() = default;
    bool replaceWhole(const OVPackageStagingFolder &folder, const Progress &progress, QString *errorMessage);
    bool replaceMembers(const Progress &progress, QString *errorMessage);
    bool writePackage(const QString &folder, const Progress &progress, QString *errorMessage);

    QString m_path;
    QByteArray m_archive;
    QImage m_icon;
    std::unique_ptr<PDFWriteJob> m_master;
    int m_masterPageCount = 0;
    std::unique_ptr<PDFWriteJob> m_preview;
    bool m_keepsFilesOfUser = false;
};
