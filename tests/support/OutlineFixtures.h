#pragma once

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

} // namespace OutlineFixtures
