#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class PDFPage;

// The values of the form fields on a page (text fields, choice fields and
// buttons), for the page's saved record and for form-data export.
//
// A field is known by its name. A button with an on-state value is known by
// its name followed by "<<|OnStateValue|>>:" and that value, so that the
// radio buttons of one field keep a value each.

// Key to value over the page's fields in stacking order: a button's state
// ("0" or "1"), a text or choice field's text. A missing name or value is the
// empty string; of two fields under one key the first one's value stays.
QMap<QString, QString> annotationWidgetFieldNamesAndUserValues(const PDFPage &page);

// Gives the page's fields their values under their keys. A button whose value
// is a non-zero integer is switched on; a zero or missing value leaves it as
// it is, and a text or choice field without a value keeps its text.
void setAnnotationWidgetFieldNamesAndUserValues(PDFPage &page, const QMap<QString, QString> &values);

// One comma-separated line per field, in stacking order: the field's name,
// then a text or choice field's text, or a button's on-state value and its
// state (a button without an on-state value has an empty value). A name or
// value holding a comma, a double quote or a line break is quoted, with its
// inner quotes doubled, so every line reads back as its fields.
QStringList annotationWidgetFieldNamesAndUserValuesForExport(const PDFPage &page);
