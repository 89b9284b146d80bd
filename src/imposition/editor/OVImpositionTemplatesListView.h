#pragma once

#include <QListView>

// The list of templates, reordered by dragging its rows within it. A drop
// lands before the row under the pointer (after it in its lower half); rows
// from elsewhere are not taken.
class OVImpositionTemplatesListView : public QListView
{
    Q_OBJECT
public:
    explicit OVImpositionTemplatesListView(QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool takes(const QDropEvent *event) const;
    int dropRow(const QPoint &position) const;
};
