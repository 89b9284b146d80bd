#pragma once

#include <QTableWidget>

#include <memory>

class OVImpositionTemplate;

// The page sequence of one side of a template as a grid of its slots: cell
// (r, c) shows and edits entry r × columns + c. Only whole numbers from 0
// (an empty slot) are taken; anything else puts the entry back.
class OVPageSequenceGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit OVPageSequenceGrid(bool backSide, QWidget *parent = nullptr);

    // A null template empties the grid.
    void setTemplate(std::shared_ptr<OVImpositionTemplate> imposition);
    void refresh();

signals:
    void sequenceEdited();

private:
    const QList<int> &sequence() const;
    void takeEntry(QTableWidgetItem *item);

    std::shared_ptr<OVImpositionTemplate> m_template;
    bool m_backSide;
    bool m_refreshing = false;
};
