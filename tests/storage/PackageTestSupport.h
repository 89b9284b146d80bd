#pragma once

// Documents to save and the packages they leave, for the storage tests.

#include "document/DocumentPagesContext.h"
#include "document/DocumentTestFixtures.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedUnarchiver.h"
#include "storage/OVDocumentClasses.h"
#include "storage/PDFOrvelPackage.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// The application allows its archived classes at start-up; the tests do so
// once per program.
inline void allowArchivedClasses()
{
    static const bool allowed = [] {
        OVRegisterDocumentClasses(ArchiveClassRegistry::shared());
        return true;
    }();
    Q_UNUSED(allowed);
}

// A document of its own defaults, holding pageCount pages of text.
struct PackageTestDocument
{
    explicit PackageTestDocument(int pageCount = 2)
    {
        allowArchivedClasses();
        if (pageCount > 0) {
            EXPECT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(pageCount)));
        }
    }

    TestDefaults defaults;
    HeldOrvelDocument held{defaults.defaults};
    DocumentParts &document = held.parts();
};

// Every file under folder by its path inside it, with its bytes; folders
// appear with empty bytes.
inline QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QString relative = QDir(folder).relativeFilePath(path);
        contents.insert(relative, it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray()
                                                                                           : file.readAll());
    }
    return contents;
}

// The names in folder, hidden ones too.
inline QStringList folderListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

inline QByteArray packageEntry(const QString &package, const QString &entry)
{
    QFile file(QDir(package).filePath(entry));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int archivedInt(const QString &package, const QString &key)
{
    KeyedUnarchiver unarchiver(packageEntry(package, PDFOrvelPackage::ArchiveName));
    return unarchiver.decodeIntForKey(key);
}

} // namespace
