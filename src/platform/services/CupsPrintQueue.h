#pragma once

#include <QString>

// A print queue of the CUPS server the desktop uses (CUPS_SERVER and the
// user's client configuration name it).
class CupsPrintQueue
{
public:
    struct Job {
        QString title;
        int copies = 1;
        bool collate = true;
        // CUPS's "sides": "one-sided", "two-sided-long-edge", "two-sided-short-edge".
        QString sides;
        // CUPS's "media", a size name such as "iso_a4_210x297mm" or "Custom.595x842"; empty for the queue's own.
        QString media;
    };

    explicit CupsPrintQueue(QString name) : m_name(std::move(name)) {}

    // Hands the PDF at path to the queue as printed already: the server
    // neither scales nor turns its pages. The job's id, or 0, with why in
    // *errorMessage, when the server refused it.
    int submit(const QString &path, const Job &job, QString *errorMessage = nullptr) const;

    // The media name of a paper of width × height points.
    static QString mediaForSize(double width, double height);

private:
    QString m_name;
};
