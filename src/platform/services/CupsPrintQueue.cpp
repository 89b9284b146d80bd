/*
 * Submits a finished PDF to a named print queue through libcups, which is loaded at run time. A
 * job becomes a list of name and value options, sent with the file in one call and freed
 * afterwards whether or not the server took the job.
 */
#include "CupsPrintQueue.h"

#include "platform/services/SharedLibrary.h"

#include <QFile>

#include <cups/cups.h>

#include <cmath>

namespace {

// libcups's functions, opened when a document is first printed.
struct Cups {
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool resolve(SharedLibrary &library)
    {
        // The chain stops at the first function not found, so true means that all four pointers
        // can be called.
        return library.resolve(addOption, "cupsAddOption") && library.resolve(printFile2, "cupsPrintFile2")
               && library.resolve(freeOptions, "cupsFreeOptions")
               && library.resolve(lastErrorString, "cupsLastErrorString");
    }
};

} // namespace

int CupsPrintQueue::submit(const QString &path, const Job &job, QString *errorMessage) const
{
    const Cups *cups = SharedLibrary::functions<Cups>("libcups.so.2", errorMessage);
    if (!cups)
        return 0;
    cups_option_t *options = nullptr;
    int count = 0;
    const auto add = [&](const char *name, const QString &value) {
        // An empty value is left out, so the queue's own default applies. cupsAddOption may move
        // the array as it grows, hence the address of options, and returns the new count.
        if (!value.isEmpty())
            count = cups->addOption(name, value.toUtf8().constData(), count, &options);
    };
    // A count of 0 or less is sent as one copy.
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
    const int id = cups->printFile2(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), QFile::encodeName(path).constData(),
                                  job.title.toUtf8().constData(), count, options);
    // The array belongs to the caller, so it is freed here on success and failure alike.
    cups->freeOptions(count, options);
    if (id == 0 && errorMessage)
        *errorMessage = QString::fromUtf8(cups->lastErrorString());
    return id;
}

QString CupsPrintQueue::mediaForSize(double width, double height)
{
    // Rounds to whole points: 595.28 by 841.89 gives "Custom.595x842".
    return QStringLiteral("Custom.%1x%2").arg(std::lround(width)).arg(std::lround(height));
}
