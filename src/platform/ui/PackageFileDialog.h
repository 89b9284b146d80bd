#pragma once

#include <QFileDialog>
#include <QStringList>

// A file panel in which a package, a folder whose name ends in one of the
// package extensions, is a document as a file is: double-clicking it,
// choosing it with the accept button or typing its name chooses it instead of
// going into it, a save panel asks before replacing it, and selecting it puts
// its name in the file name field. Other folders are gone into as usual. The
// panel is always Qt's own, whose behaviour this relies on.
class PackageFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    PackageFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                      const QStringList &packageExtensions);

    bool isPackage(const QString &path) const;

protected:
    void accept() override;

private:
    void chooseEnteredPackage(const QString &path);
    void showSelectedNames();
    void nameSaveButton();
    bool mayReplace(const QString &path);

    QStringList m_packageExtensions;
};
