#pragma once

#include <QList>
#include <QString>

#include <utility>

// A label template's variables ("$currentPageNumber") with their values.
using OVPageLabelVariables = QList<std::pair<QString, QString>>;

// template with every variable replaced by its value in one pass over the
// template: a value is never searched for variables itself. Where several
// names match at one place the longest wins; a $ that starts no variable
// stays.
QString OVExpandPageLabel(const QString &labelTemplate, const OVPageLabelVariables &variables);
