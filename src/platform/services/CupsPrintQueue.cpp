#include "CupsPrintQueue.h"

#include <QFile>

#include <cups/cups.h>

#include <cmath>

int CupsPrintQueue::submit(const QString &path, const Job &job, QString *errorMessage) const
{
    cups_option_t *options = nullptr;
    int count = 0;
    const auto add = [&](const char *name, const QString &value) {
        if (!value.isEmpty())
            count = cupsAddOption(name, value.toUtf8().constData(), count, &options);
    };
    add("copies", QString::number(std::max(job.copies, 1)));
    add("multiple-document-handling",
        job.collate ? QStringLiteral("separate-documents-collated-copies")
                    : QStringLiteral("separate-documents-uncollated-copies"));
    add("collate", job.collate ? QStringLiteral("true") : QStringLiteral("false"));
    add("sides", job.sides);
    add("media", job.media);
    // The pages are laid out on the paper already.
    add("print-scaling", QStringLiteral("none"));
    add("fit-to-page", QStringLiteral("false"));
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), QFile::encodeName(path).constData(),
                                  job.title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (id == 0 && errorMessage)
        *errorMessage = QString::fromUtf8(cupsLastErrorString());
    return id;
}

QString CupsPrintQueue::mediaForSize(double width, double height)
{
    return QStringLiteral("Custom.%1x%2").arg(std::lround(width)).arg(std::lround(height));
}
