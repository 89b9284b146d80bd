#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The bytes a typed password stands for in an encrypted PDF. Security
// handlers up to revision 4 (RC4, AES-128) hash PDFDocEncoding bytes; from
// revision 5 (AES-256) the password is prepared with SASLprep and hashed as
// UTF-8, at most 127 bytes of it. Writing and unlocking must agree on these
// bytes, or a file locks out the user who typed its password.
namespace PDFPasswordEncoding {

// The password's bytes for a security handler of the revision; nothing when
// it cannot be encoded so: a character PDFDocEncoding lacks (revisions up to
// 4), or a character SASLprep prohibits, or a mix of right-to-left and
// left-to-right text it refuses.
std::optional<QByteArray> encoded(const QString &password, int revision);

// The byte forms to try on a file whose revision is unknown, likeliest first:
// the form of each revision, then the password's plain UTF-8, which some
// writers store whatever the revision.
QList<QByteArray> candidates(const QString &password);

} // namespace PDFPasswordEncoding
