#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class PDFOutline;

// Outline trees written out in tests, and read back as labels.
namespace OutlineFixtures {

// An item labelled label with children in order.
std::shared_ptr<PDFOutline> item(const QString &label, QList<std::shared_ptr<PDFOutline>> children = {});
// The labels under parent depth first, each level indented by a dot.
QStringList labels(const std::shared_ptr<PDFOutline> &parent, const QString &indent = {});

// Three pages and an outline as a file holds it: "Part" (page 1, open as
// asked) over "Second" (page 2 at y 50, open, over "Deep" on page 3) and
// "Third" (a go-to action to page 3).
QByteArray fileWithOutline(bool partOpen);

} // namespace OutlineFixtures
