/*
 * Expands a label template by walking it once from left to right, copying either a variable's
 * value or a single character at each step.
 */
#include "OVPageLabelTemplate.h"

QString OVExpandPageLabel(const QString &labelTemplate, const OVPageLabelVariables &variables)
{
    QString label;
    label.reserve(labelTemplate.size());
    for (qsizetype at = 0; at < labelTemplate.size();) {
        const std::pair<QString, QString> *match = nullptr;
        if (labelTemplate[at] == u'$') {
            for (const auto &variable : variables) {
                // With $page and $pageCount both listed, the text $pageCount takes the longer
                // name; between equal names the first stays. Names must not be empty, as the
                // position advances by the name's length.
                if (QStringView(labelTemplate).mid(at).startsWith(variable.first)
                    && (!match || variable.first.size() > match->first.size()))
                    match = &variable;
            }
        }
        if (match) {
            label += match->second;
            at += match->first.size();
        } else {
            label += labelTemplate[at++];
        }
    }
    return label;
}
