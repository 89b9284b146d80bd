/*
 * Ties a line edit's editingFinished signal to a commit that depends on the field's modified flag.
 */
#include "platform/ui/EditedTextCommit.h"

#include <QLineEdit>

void onEditedTextCommit(QLineEdit *field, std::function<void()> commit)
{
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, commit = std::move(commit)] {
        if (!field->isModified())
            return;
        // Cleared first, so that a commit which takes the focus away does not run a second time.
        field->setModified(false);
        commit();
    });
}
