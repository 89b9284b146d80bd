#include "PackageFileDialog.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

PackageFileDialog::PackageFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                                     const QStringList &packageExtensions)
    : QFileDialog(parent, caption, directory), m_packageExtensions(packageExtensions)
{
    setOption(QFileDialog::DontUseNativeDialog);
    // Activating a folder goes into it before anyone hears of it; a package
    // gone into is left again at once, and chosen.
    connect(this, &QFileDialog::directoryEntered, this, &PackageFileDialog::chooseEnteredPackage);
    // The list and the detail view share their selection.
    if (auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView")); list && list->selectionModel())
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &PackageFileDialog::showSelectedNames);
    if (auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        connect(field, &QLineEdit::textChanged, this, &PackageFileDialog::nameSaveButton);
}

bool PackageFileDialog::isPackage(const QString &path) const
{
    const QFileInfo info(QDir::cleanPath(path));
    return info.isDir() && std::any_of(m_packageExtensions.begin(), m_packageExtensions.end(),
                                       [&](const QString &extension) {
                                           return info.suffix().compare(extension, Qt::CaseInsensitive) == 0;
                                       });
}

void PackageFileDialog::accept()
{
    const FileMode mode = fileMode();
    QStringList files = selectedFiles();
    const bool choosesPackage = std::any_of(files.begin(), files.end(), [this](const QString &file) {
        return isPackage(file);
    });
    // Folders to go into, files that are not there and folders chosen as
    // folders are the panel's own business.
    const bool onlyDocuments = std::all_of(files.begin(), files.end(), [this, mode](const QString &file) {
        const QFileInfo info(file);
        return isPackage(file) || (mode == AnyFile ? !info.isDir() : info.isFile());
    });
    if (!choosesPackage || !onlyDocuments || mode == Directory) {
        QFileDialog::accept();
        return;
    }
    for (QString &file : files)
        file = QDir::cleanPath(file);
    if (acceptMode() == AcceptSave && !testOption(DontConfirmOverwrite) && !mayReplace(files.first()))
        return;
    emit filesSelected(files);
    if (files.size() == 1)
        emit fileSelected(files.first());
    QDialog::accept();
}

void PackageFileDialog::chooseEnteredPackage(const QString &path)
{
    const FileMode mode = fileMode();
    if (!isPackage(path) || !(mode == ExistingFile || mode == ExistingFiles || mode == AnyFile))
        return;
    const QFileInfo package(QDir::cleanPath(path));
    setDirectory(package.absolutePath());
    selectFile(package.absoluteFilePath());
    accept();
}

// The panel names the files selected in its name field, but no folders; a
// package is named as a file is.
void PackageFileDialog::showSelectedNames()
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QStringList files = selectedFiles();
    if (field && !field->hasFocus() &&
        std::any_of(files.begin(), files.end(), [this](const QString &file) { return isPackage(file); })) {
        QStringList names;
        for (const QString &file : files) {
            const QFileInfo info(file);
            if (!info.isDir() || isPackage(file))
                names.append(info.fileName());
        }
        if (names.size() > 1) {
            for (QString &name : names)
                name = QLatin1Char('"') + name + QLatin1Char('"');
        }
        field->setText(names.join(QLatin1Char(' ')));
    }
    nameSaveButton();
}

// The panel calls its accept button Open while a folder is chosen, as
// choosing it goes into it; a package chosen is saved over.
void PackageFileDialog::nameSaveButton()
{
    auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (save && acceptMode() == AcceptSave && isPackage(selectedFiles().value(0)))
        save->setText(QFileDialog::tr("&Save"));
}

bool PackageFileDialog::mayReplace(const QString &path)
{
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, windowTitle(),
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

#include "moc_PackageFileDialog.cpp"
