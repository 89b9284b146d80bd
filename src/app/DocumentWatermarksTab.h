#pragma once

#include "model/watermarks/OVWatermarkListController.h"
#include "platform/core/ScopedObserver.h"

#include <QWidget>

#include <functional>
#include <memory>

class DocumentWatermarkEdits;
class MetricsField;
class OVMetricsFormatter;
class OVWatermark;
class OVWatermarkPreviewView;
class PDFOrvelDocument;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The settings sheet's tab of watermarks. Its controls change the document's
// watermarks at once; the sheet's DocumentWatermarkEdits puts them back on
// Cancel.
class DocumentWatermarksTab : public QWidget, public OVWatermarkListController
{
    Q_OBJECT
public:
    // What the file chooser answers: a path, or nothing when cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;

    DocumentWatermarksTab(PDFOrvelDocument &document, DocumentWatermarkEdits &edits, OVMetricsFormatter &lengths,
                          QWidget *parent = nullptr);
    ~DocumentWatermarksTab() override;

    // The fields that take the sheet's formatters of their own.
    QList<MetricsField *> sizeFields() const;
    QList<MetricsField *> gutterFields() const;

    // Shows the selected watermark in every control.
    void refresh();
    std::shared_ptr<OVWatermark> selectedWatermark() const;
    void selectWatermark(int index);

    // A text watermark showing "Modify Me"; a watermark of a chosen file.
    void addTextWatermark();
    void addFileWatermark();
    void removeWatermark();
    void reconnectWatermarkToSource();
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // A size control with tag (1 width, 2 height) took value.
    void watermarkSizeChanged(int tag, double value);
    // Normalises the selected watermark's rotation and redraws the preview.
    void redrawPreview();

    // OVWatermarkListController
    int watermarkCount() const override;
    void addWatermark(const std::shared_ptr<OVWatermark> &watermark) override;

signals:
    // Any change of a watermark.
    void edited();

private:
    QWidget *buildList();
    QWidget *buildPlacement();
    QWidget *buildSizing();
    QWidget *buildText();
    // Runs change on the selected watermark, then redraws and tells.
    void change(const std::function<void(OVWatermark &)> &change);
    void changeFontAttribute(const QString &key, const QVariant &value);
    void refreshList();
    void showPreviewPage();

    PDFOrvelDocument &m_document;
    DocumentWatermarkEdits &m_edits;
    OVMetricsFormatter &m_lengths;
    FileChooser m_chooseFile;
    ScopedObserver m_reloads;
    bool m_filling = false;

    QComboBox *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_distribution = nullptr;
    QComboBox *m_exclusion = nullptr;
    QLineEdit *m_pageList = nullptr;
    QComboBox *m_alignment = nullptr;
    QComboBox *m_drawOrder = nullptr;
    QSpinBox *m_layer = nullptr;
    QList<MetricsField *> m_gutters;
    QComboBox *m_sizingMode = nullptr;
    QList<MetricsField *> m_size;
    QCheckBox *m_constrained = nullptr;
    QDoubleSpinBox *m_rotation = nullptr;
    QSpinBox *m_opacity = nullptr;
    QCheckBox *m_sync = nullptr;
    QPushButton *m_font = nullptr;
    QPushButton *m_color = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeThrough = nullptr;
    QSpinBox *m_previewPage = nullptr;
    OVWatermarkPreviewView *m_preview = nullptr;
    QList<QWidget *> m_selectionControls;
};
