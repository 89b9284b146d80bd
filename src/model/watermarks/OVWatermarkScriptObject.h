#pragma once

#include "model/watermarks/OVWatermarkEnums.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class OVWatermark;
class UndoManager;

// A watermark as scripts see it (an element of a document's "watermarks").
// Each change is one undo step on undoManager and redraws through redraw;
// setting the value it has records nothing. Enumerations are the codes of
// OVWatermarkScriptingCodes (0 for a value without one); an unknown code
// changes nothing. The layer counts from 1.
class OVWatermarkScriptObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(int layer READ layer WRITE setLayer)
    Q_PROPERTY(bool drawOrder READ drawOrder WRITE setDrawOrder)
    Q_PROPERTY(bool isTilingRotation READ isTilingRotation WRITE setIsTilingRotation)
    Q_PROPERTY(QStringList pageRanges READ pageRanges WRITE setPageRanges)
    Q_PROPERTY(QJSValue pageDistribution READ pageDistribution WRITE setPageDistribution)
    Q_PROPERTY(QJSValue pageExclusion READ pageExclusion WRITE setPageExclusion)
    Q_PROPERTY(QJSValue alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QJSValue sizeMode READ sizeMode WRITE setSizeMode)
    Q_PROPERTY(QJSValue fixedSize READ fixedSize WRITE setFixedSize)
    Q_PROPERTY(QJSValue originalSize READ originalSize WRITE setOriginalSize)
    Q_PROPERTY(QString sourcePath READ sourcePath)
    Q_PROPERTY(double leftGutter READ leftGutter WRITE setLeftGutter)
    Q_PROPERTY(double topGutter READ topGutter WRITE setTopGutter)
    Q_PROPERTY(double rightGutter READ rightGutter WRITE setRightGutter)
    Q_PROPERTY(double bottomGutter READ bottomGutter WRITE setBottomGutter)
public:
    OVWatermarkScriptObject(std::shared_ptr<OVWatermark> watermark, UndoManager *undoManager,
                            std::function<void()> redraw);
    ~OVWatermarkScriptObject() override;

    QString name() const;
    void setName(const QString &name);
    double rotation() const;
    void setRotation(double degrees);
    double opacity() const;
    void setOpacity(double opacity);
    int layer() const;
    void setLayer(int layer);
    // True under the content.
    bool drawOrder() const;
    void setDrawOrder(bool underContent);
    bool isTilingRotation() const;
    void setIsTilingRotation(bool tiling);
    QStringList pageRanges() const;
    void setPageRanges(const QStringList &ranges);
    QJSValue pageDistribution() const;
    void setPageDistribution(const QJSValue &code);
    QJSValue pageExclusion() const;
    void setPageExclusion(const QJSValue &code);
    QJSValue alignment() const;
    void setAlignment(const QJSValue &code);
    QJSValue sizeMode() const;
    void setSizeMode(const QJSValue &code);
    // [width, height]: the drawn size in the manual modes; the fitted modes
    // measure it afresh before each drawing.
    QJSValue fixedSize() const;
    void setFixedSize(const QJSValue &size);
    // The natural size last measured, [width, height].
    QJSValue originalSize() const;
    void setOriginalSize(const QJSValue &size);
    // The file the source came from; "" for none.
    QString sourcePath() const;
    // Insets, in points, of the watermark's area from the page's edges.
    double leftGutter() const { return gutter(&OVWatermarkGutters::left); }
    void setLeftGutter(double inset) { setGutter(&OVWatermarkGutters::left, inset); }
    double topGutter() const { return gutter(&OVWatermarkGutters::top); }
    void setTopGutter(double inset) { setGutter(&OVWatermarkGutters::top, inset); }
    double rightGutter() const { return gutter(&OVWatermarkGutters::right); }
    void setRightGutter(double inset) { setGutter(&OVWatermarkGutters::right, inset); }
    double bottomGutter() const { return gutter(&OVWatermarkGutters::bottom); }
    void setBottomGutter(double inset) { setGutter(&OVWatermarkGutters::bottom, inset); }

    // Setting the value of a watermark from a QVariant.
    using Apply = void (*)(OVWatermark &, const QVariant &);

private:
    void change(const QVariant &current, const QVariant &value, Apply apply);
    double gutter(float OVWatermarkGutters::*side) const;
    void setGutter(float OVWatermarkGutters::*side, double inset);

    std::shared_ptr<OVWatermark> m_watermark;
    QPointer<UndoManager> m_undoManager;
    std::function<void()> m_redraw;
};
