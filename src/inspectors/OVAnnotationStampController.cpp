/*
 * Shows the inspected stamp's image, text and font button, and turns the user's actions into
 * undoable changes of the stamp. The text, image and font actions meet in changeStamp(), which
 * names the step, runs the change and fills the pane again from the stamp. Files go through
 * imageOfFile(), which yields a null image for content it cannot use, and the pane then warns
 * instead of changing anything. The dialogs and the warning are held as function objects and
 * called through them.
 */
#include "OVAnnotationStampController.h"

#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "foundation/OVContentHelpers.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <typeinfo>

namespace {

QString paneText(const char *text)
{
    return QCoreApplication::translate("AnnotationStampInspector", text);
}

// A PDF's first page as an image at twice its size in points, which
// OVImageSizeInPoints() reads back as the page's size.
QImage imageOfFirstPage(const QByteArray &pdf)
{
    // A PDF point is 1/72 inch, so 144 dots per inch means two pixels per point: a page of 612 by
    // 792 points becomes 1224 by 1584 pixels.
    constexpr double dotsPerInch = 144;
    const auto document = PDFDocument::makeWithData<PDFDocument>(pdf);
    // Data that is no readable PDF and a PDF without pages both end in a null page, and so in a
    // null image.
    const std::shared_ptr<PDFPage> page = document && document->pageCount() > 0 ? document->pageAtIndex(0) : nullptr;
    if (!page)
        return {};
    QImage image = page->imageForBox(PDFDisplayBox::Crop, dotsPerInch);
    // QImage keeps its resolution per metre: 144 / 0.0254 is about 5669.3, stored as 5669. Without
    // it the image would lose the link to the page's size in points.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QImage imageOfFile(const QString &path)
{
    const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(path));
    if (content.kind() == OVLoadedContent::Kind::Image)
        return content.image();
    if (content.kind() == OVLoadedContent::Kind::PDFDocument)
        return imageOfFirstPage(content.data());
    // A null image is the sign of failure that loadImageFromFile() tests for.
    return {};
}

QString chooseImageFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        paneText("Images and PDF documents (*.pdf *.png *.jpg *.jpeg *.tif *.tiff "
                                           "*.gif *.bmp *.webp);;All files (*)"));
}

std::optional<QFont> chooseFont(QWidget *parent, const QFont &current)
{
    bool chosen = false;
    // A cancelled dialog still returns a font, the current one, so the flag decides whether there
    // is a result.
    const QFont font = QFontDialog::getFont(&chosen, current, parent);
    return chosen ? std::optional<QFont>(font) : std::nullopt;
}

void showWarning(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, QStringLiteral("PDFOrvel Pro"), message);
}

} // namespace

OVAnnotationStampController::OVAnnotationStampController(QWidget *parent)
    : QWidget(parent),
      m_imageWell(new QLabel(this)),
      m_textField(new QLineEdit(this)),
      m_fontButton(new QPushButton(paneText("Font…"), this)),
      m_openImageButton(new QPushButton(paneText("Open Image…"), this)),
      m_removeImageButton(new QPushButton(paneText("Remove Image"), this)),
      m_fileChooser(chooseImageFile),
      m_fontChooser(chooseFont),
      m_message(showWarning)
{
    m_imageWell->setFrameShape(QFrame::StyledPanel);
    m_imageWell->setAlignment(Qt::AlignCenter);
    m_imageWell->setMinimumSize(96, 96);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_imageWell, 0, 0, 3, 1);
    layout->addWidget(m_openImageButton, 0, 1);
    layout->addWidget(m_removeImageButton, 1, 1);
    layout->addWidget(new QLabel(paneText("Text:"), this), 3, 0);
    layout->addWidget(m_textField, 4, 0);
    layout->addWidget(m_fontButton, 4, 1);
    connect(m_textField, &QLineEdit::editingFinished, this, &OVAnnotationStampController::setStampTextAction);
    connect(m_removeImageButton, &QPushButton::clicked, this, &OVAnnotationStampController::removeStampImageAction);
    connect(m_fontButton, &QPushButton::clicked, this, &OVAnnotationStampController::showFontPanel);
    connect(m_openImageButton, &QPushButton::clicked, this, &OVAnnotationStampController::loadImage);
    // Nothing is inspected yet, so this leaves the controls disabled and the image and text empty.
    updateAttributes();
}

void OVAnnotationStampController::setInspectedObject(std::shared_ptr<PDFAnnotation> annotation)
{
    // The pane shares ownership, so the annotation stays alive until another one, or null, is set
    // here.
    m_inspected = std::move(annotation);
    updateAttributes();
}

std::shared_ptr<OVAnnotationStamp> OVAnnotationStampController::inspectedStamp() const
{
    return std::dynamic_pointer_cast<OVAnnotationStamp>(m_inspected);
}

void OVAnnotationStampController::updateAttributes()
{
    // A subclass may keep its image elsewhere: only the editor's own stamp
    // is edited here.
    const bool editable = m_inspected && typeid(*m_inspected) == typeid(OVAnnotationStamp);
    for (QWidget *control : {static_cast<QWidget *>(m_imageWell), static_cast<QWidget *>(m_textField),
                             static_cast<QWidget *>(m_fontButton), static_cast<QWidget *>(m_openImageButton),
                             static_cast<QWidget *>(m_removeImageButton)})
        control->setEnabled(editable);
    // The exact type test above is stricter than inspectedStamp(), whose cast also accepts
    // subclasses; for those the pane shows neither image nor text.
    const std::shared_ptr<OVAnnotationStamp> stamp = editable ? inspectedStamp() : nullptr;
    const QImage image = stamp ? stamp->stampImage() : QImage();
    if (image.isNull())
        m_imageWell->clear();
    else
        // Scaled in full colour: an image of one bit a pixel would be
        // scaled into one bit again, dithered to black and white.
        m_imageWell->setPixmap(
            QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   .scaled(m_imageWell->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Setting the text from code does not emit editingFinished, so showing a stamp does not edit
    // it.
    m_textField->setText(stamp ? stamp->name() : QString());
}

void OVAnnotationStampController::changeStamp(const QString &name,
                                              const std::function<void(OVAnnotationStamp &)> &change)
{
    // This local pointer keeps the stamp alive through the change, even if the change makes the
    // pane inspect something else.
    const std::shared_ptr<OVAnnotationStamp> stamp = inspectedStamp();
    if (!stamp)
        return;
    // A stamp without an undo manager is still changed; its step just gets no name.
    if (UndoManager *manager = undoManager(*stamp))
        manager->setActionName(name);
    change(*stamp);
    // Reads everything back, so the pane shows what the stamp now holds and not what was asked
    // for.
    updateAttributes();
}

void OVAnnotationStampController::setStampTextAction()
{
    const std::shared_ptr<OVAnnotationStamp> stamp = inspectedStamp();
    // editingFinished also comes when the field merely loses the focus; without this comparison
    // that would add an undo step that changes nothing.
    if (!stamp || stamp->name() == m_textField->text())
        return;
    const QString text = m_textField->text();
    // The change borrows the text by reference, which holds because changeStamp() runs it before
    // returning. The same goes for the font and the image below.
    changeStamp(paneText("Set annotation stamp text"), [&text](OVAnnotationStamp &s) { s.undoableSetName(text); });
}

void OVAnnotationStampController::removeStampImageAction()
{
    // A null image stands for no image, and updateAttributes() clears the well for it.
    changeStamp(paneText("Remove annotation stamp image"), [](OVAnnotationStamp &s) { s.undoableSetStampImage(QImage()); });
}

void OVAnnotationStampController::showFontPanel()
{
    const std::shared_ptr<OVAnnotationStamp> stamp = inspectedStamp();
    if (!stamp)
        return;
    // The dialog starts from the stamp's effective font. Cancelling gives no font, and then no
    // step is named or made.
    const std::optional<QFont> font = m_fontChooser(this, stamp->effectiveFont());
    if (font)
        changeStamp(paneText("Set annotation stamp font"), [&font](OVAnnotationStamp &s) { s.undoableSetStampTextFont(font); });
}

void OVAnnotationStampController::loadImage()
{
    const QString path = m_fileChooser(this);
    // An empty path means the user cancelled, which is no error and gets no warning.
    if (!path.isEmpty())
        loadImageFromFile(path);
}

void OVAnnotationStampController::loadImageFromFile(const QString &path)
{
    // Tested before the file is read, so without a stamp there is neither loading nor a warning.
    if (!inspectedStamp())
        return;
    const QImage image = imageOfFile(path);
    // Returning before changeStamp() keeps a failed load out of the undo history.
    if (image.isNull()) {
        m_message(this, paneText("The file “%1” could not be used as the stamp's image: it is neither an image nor a "
                           "PDF document. The stamp keeps its image.")
                            .arg(QFileInfo(path).fileName()));
        return;
    }
    changeStamp(paneText("Set annotation stamp image"), [&image](OVAnnotationStamp &s) { s.undoableSetStampImage(image); });
}

#include "moc_OVAnnotationStampController.cpp"
