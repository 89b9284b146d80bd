#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OVAnnotationStamp;
class PDFAnnotation;
class QLabel;
class QLineEdit;
class QPushButton;

// The inspector's pane for a stamp: its image, from a file or removed, the
// text written over it and that text's font. Its controls work only while
// the inspected annotation is one of the editor's stamps.
class OVAnnotationStampController : public QWidget
{
    Q_OBJECT
public:
    // What the open button asks the user: a file, or a null string when
    // cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;
    // What the font button asks the user: a font, or none when cancelled.
    using FontChooser = std::function<std::optional<QFont>(QWidget *parent, const QFont &current)>;
    // Tells the user why something they asked for was not done.
    using MessageFunction = std::function<void(QWidget *parent, const QString &message)>;

    explicit OVAnnotationStampController(QWidget *parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    void setMessageFunction(MessageFunction function) { m_message = std::move(function); }

    void setInspectedObject(std::shared_ptr<PDFAnnotation> annotation);
    // Shows the inspected stamp's image and text, and enables the controls
    // for one of the editor's stamps only.
    void updateAttributes();

    // Makes the image of the file at path the stamp's image: an image file,
    // or the first page of a PDF. Any other file leaves the image as it was
    // and tells the user why.
    void loadImageFromFile(const QString &path);

    QLabel *stampImageWell() const { return m_imageWell; }
    QLineEdit *stampTextTextField() const { return m_textField; }
    QPushButton *fontButton() const { return m_fontButton; }
    QPushButton *openImageButton() const { return m_openImageButton; }
    QPushButton *removeImageButton() const { return m_removeImageButton; }

private:
    std::shared_ptr<OVAnnotationStamp> inspectedStamp() const;
    // Runs change as one step named name on the stamp's document.
    void changeStamp(const QString &name, const std::function<void(OVAnnotationStamp &)> &change);
    void setStampTextAction();
    void removeStampImageAction();
    void showFontPanel();
    void loadImage();

    QLabel *m_imageWell;
    QLineEdit *m_textField;
    QPushButton *m_fontButton;
    QPushButton *m_openImageButton;
    QPushButton *m_removeImageButton;
    std::shared_ptr<PDFAnnotation> m_inspected;
    FileChooser m_fileChooser;
    FontChooser m_fontChooser;
    MessageFunction m_message;
};
