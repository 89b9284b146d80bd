#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

// A sheet that edits a copy of a list of named templates: the list of their
// names, the selected one's name and, under it, the fields a subclass adds
// for the rest of a template; buttons to add and remove templates, OK and
// Cancel. The pane that opened it takes templates() on OK.
//
// Template is a value with a QString name.
template <class Template>
class OVTemplatesSheet : public QDialog
{
public:
    const QList<Template> &templates() const { return m_templates; }
    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QLineEdit *nameField() const { return m_name; }

protected:
    // A subclass adds its fields to form(), then calls finishSheet(). The
    // add button appends added.
    OVTemplatesSheet(const QString &title, const QList<Template> &templates, Template added, QWidget *parent)
        : QDialog(parent, Qt::Sheet)
        , m_templates(templates)
        , m_added(std::move(added))
        , m_list(new QListWidget(this))
        , m_add(new QPushButton(QStringLiteral("+"), this))
        , m_remove(new QPushButton(QStringLiteral("−"), this))
        , m_name(new QLineEdit(this))
        , m_form(new QFormLayout)
    {
        setWindowTitle(title);
        for (const Template &each : m_templates)
            m_list->addItem(each.name);
        m_list->setCurrentRow(m_templates.isEmpty() ? -1 : 0);

        connect(m_list, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
        connect(m_add, &QPushButton::clicked, this, [this] {
            m_templates.append(m_added);
            m_list->addItem(m_templates.last().name);
            m_list->setCurrentRow(int(m_templates.size()) - 1);
        });
        connect(m_remove, &QPushButton::clicked, this, [this] {
            const int row = selectedRow();
            if (row < 0)
                return;
            m_templates.removeAt(row);
            delete m_list->takeItem(row);
            showSelected();
        });
        connect(m_name, &QLineEdit::editingFinished, this, [this] {
            if (const int row = selectedRow(); row >= 0) {
                m_templates[row].name = m_name->text();
                m_list->item(row)->setText(m_templates[row].name);
            }
        });
        m_form->addRow(QCoreApplication::translate("OVTemplatesSheet", "Name:"), m_name);
    }

    // The rows under the name.
    QFormLayout *form() const { return m_form; }
    // Puts OK and Cancel after the subclass's fields, in the order of focus
    // as on screen, and shows the first template.
    void finishSheet()
    {
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            // Taking the focus from a field commits what was typed in it.
            setFocus();
            accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto *listButtons = new QHBoxLayout;
        listButtons->addWidget(m_add);
        listButtons->addWidget(m_remove);
        listButtons->addStretch();
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_list);
        layout->addLayout(listButtons);
        layout->addLayout(m_form);
        layout->addWidget(buttons);
        showSelected();
    }
    // Null when none is.
    Template *selectedTemplate()
    {
        const int row = selectedRow();
        return row < 0 ? nullptr : &m_templates[row];
    }

    void showSelected()
    {
        const Template *shown = selectedTemplate();
        m_name->setText(shown ? shown->name : QString());
        m_name->setEnabled(shown);
        m_remove->setEnabled(shown);
        showTemplate(shown);
    }
    // Shows shown, or null when none is selected, in the subclass's fields.
    virtual void showTemplate(const Template *shown) = 0;

private:
    int selectedRow() const
    {
        const int row = m_list->currentRow();
        return row >= 0 && row < m_templates.size() ? row : -1;
    }

    QList<Template> m_templates;
    const Template m_added;
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_remove;
    QLineEdit *m_name;
    QFormLayout *m_form;
};
