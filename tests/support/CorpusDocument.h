#pragma once

#include "platform/pdf/PDFDocument.h"
#include "support/CorpusManifest.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QFile>

#include <memory>
#include <string>

#include <gtest/gtest.h>

// A corpus file's bytes and the kit's document of them, unlocked with the
// file's password; unusable says why there is none (the kit refuses the file
// or no password opens it), for the test to skip it.
template <class Document>
struct CorpusDocument {
    QByteArray original;
    std::unique_ptr<Document> document;
    std::string unusable;
};

template <class Document = PDFDocument>
CorpusDocument<Document> openCorpusDocument(const CorpusManifest::Entry &file)
{
    CorpusDocument<Document> corpus;
    QFile input(TestEnvironment::corpusFile(file.file));
    if (!input.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.file.toStdString();
        corpus.unusable = "unreadable";
        return corpus;
    }
    corpus.original = input.readAll();
    QString error;
    corpus.document = PDFDocument::makeWithData<Document>(corpus.original, &error);
    if (!corpus.document)
        corpus.unusable = "the kit refuses it: " + error.toStdString();
    else if (corpus.document->isLocked() && !corpus.document->unlockWithPassword(file.password))
        corpus.unusable = "no password opens it";
    return corpus;
}
