#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

// A filter a written PDF can be passed through: a small text file that names
// it and gives Ghostscript's pdfwrite options, one "Key=Value" a line:
//
//     Name=Gray
//     Options=-sColorConversionStrategy=Gray -dProcessColorModel=/DeviceGray
//
// Lines starting with "#" are comments. Only -d and -s options are taken,
// and none that would change where or how Ghostscript writes (the output
// file, the device, its safe mode).
class ExportFilter
{
public:
    // The filter in the file at path; none, with the reason, when the file
    // cannot be read or asks for an option that is not allowed.
    static std::optional<ExportFilter> load(const QString &path, QString *errorMessage = nullptr);

    QString name() const { return m_name; }
    QString path() const { return m_path; }
    QStringList options() const { return m_options; }

    // Runs Ghostscript on input, writing output; false, with the reason,
    // when it fails (output may then be partly written: pass a temporary
    // file). cancelled is polled while it runs.
    bool apply(const QString &input, const QString &output, const std::function<bool()> &cancelled,
               QString *errorMessage = nullptr) const;

private:
    QString m_name;
    QString m_path;
    QStringList m_options;
};
