#pragma once

#include "document/OVDocumentFlags.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class KeyedUnarchiver;
class OVSourcePage;
class PDFOrvelDocument;
class UserDefaults;

// Reads documents of the older single-file format: one keyed archive whose
// "FileVersion" decides which settings it holds, and whose pages are page
// records with drawing objects and links. Versions 1 and 2 are refused.
class OVLegacyDocumentReader
{
    Q_DECLARE_TR_FUNCTIONS(OVLegacyDocumentReader)
public:
    // Reads data into document, whose master becomes the file's pages.
    // False, with the reason, when the file is refused or damaged; the
    // document may then hold part of the file.
    static bool loadLegacyDocument(PDFOrvelDocument &document, const QByteArray &data, const UserDefaults &defaults,
                                   QString *errorMessage);

private:
    OVLegacyDocumentReader(PDFOrvelDocument &document, KeyedUnarchiver &archive, int version);

    void readSheetSettings();
    void readMarks();
    void readMarkMetrics();
    void readPageLabels();
    void readLaterSheetSettings();
    // The page records, each appended to the master; false when one is
    // missing or holds no page.
    bool readPages(bool preserveLinks, QList<std::shared_ptr<OVSourcePage>> &records);
    void convertDestinationLinkIndexesOfSourcePages(const QList<std::shared_ptr<OVSourcePage>> &records);
    void invertSourceObjectOriginsOfPage(OVSourcePage &record) const;

    void readFlag(const QString &key, OVPersistentFlag flag);

    PDFOrvelDocument &m_document;
    KeyedUnarchiver &m_archive;
    int m_version;
};
