#pragma once

#include "foundation/OVIntegerPoint.h"
#include "imposition/OVImpositionFlag.h"
#include "imposition/OVImpositionSettings.h"
#include "imposition/OVStepRepeatRule.h"
#include "platform/core/ArchiveCoding.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

#include <bitset>
#include <memory>
#include <optional>

// How the pages of a master document are laid onto printer sheets: the
// sheet, a grid of slots per side, the order in which pages fill the front
// and back slots, creep per slot, step-and-repeat rules and the marks to draw.
//
// The page sequences and creep lists hold one entry per slot, row by row from
// the top-left: entry r × columns + c belongs to row r, column c. A sequence
// entry n ≥ 1 names the n-th page of the sheet's group of pages; 0 leaves the
// slot empty. They are kept at least rows × columns long.
class OVImpositionTemplate : public ArchiveCoding
{
public:
    // Grids larger than this are refused: each slot costs memory and drawing.
    static constexpr unsigned MaximumGridDimension = 100;
    static constexpr unsigned MaximumSheetsPerSignature = 1000;

    // A template named "New Imposition Template" when name is empty, with a
    // new unique ID when uniqueID is empty.
    explicit OVImpositionTemplate(const QString &uniqueID = {}, const QString &name = {});

    // A copy with the same unique ID; it owns its own rules.
    std::shared_ptr<OVImpositionTemplate> copy() const { return std::make_shared<OVImpositionTemplate>(*this); }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString uniqueID() const { return m_uniqueID; }
    // Takes a new unique ID and answers it.
    QString resetUniqueID();
    // 1-based position in the library.
    unsigned sortID() const { return m_sortID; }
    void setSortID(unsigned sortID) { m_sortID = sortID; }

    bool flag(OVImpositionFlag flag) const { return m_flags.test(size_t(flag)); }
    void setFlag(OVImpositionFlag flag, bool on) { m_flags.set(size_t(flag), on); }
    bool isStepAndRepeat() const { return flag(OVImpositionFlag::stepAndRepeat); }

    OVImpositionSettings settings;

    unsigned rows() const { return m_rows; }
    unsigned columns() const { return m_columns; }
    // Changing the grid keeps the lists' entries where they are, appending
    // empty ones or removing the last: a 2 × 2 sequence (1, 2, 3, 4) at three
    // columns reads (1, 2, 3, 4, 0, 0). Values above the maximum are taken as
    // the maximum; 0 (as many as fit) serves step-and-repeat templates.
    void setRows(unsigned rows);
    void setColumns(unsigned columns);
    unsigned slotCount() const { return m_rows * m_columns; }

    const QList<int> &pageSequenceFrontSide() const { return m_pageSequenceFront; }
    const QList<int> &pageSequenceBackSide() const { return m_pageSequenceBack; }
    const QList<OVIntegerPoint> &slotCreepIndexesFrontSide() const { return m_creepFront; }
    const QList<OVIntegerPoint> &slotCreepIndexesBackSide() const { return m_creepBack; }
    // A shorter list is filled up with empty entries to one per slot.
    void setPageSequenceFrontSide(const QList<int> &sequence);
    void setPageSequenceBackSide(const QList<int> &sequence);
    void setSlotCreepIndexesFrontSide(const QList<OVIntegerPoint> &creep);
    void setSlotCreepIndexesBackSide(const QList<OVIntegerPoint> &creep);

    QList<OVStepRepeatRule> stepAndRepeatRules;
    std::optional<QColor> pageFrameColor;
    std::optional<QColor> slotFrameColor;

    // Whether both lay pages out alike: everything but the name, the unique
    // ID, the sort ID, the plate identifier flag and the creep lists.
    bool layoutIsEqualToTemplate(const OVImpositionTemplate &other) const;

    // The (column, row) of the first front slot that shows the page-th page
    // of its group; nothing when no slot does.
    std::optional<QPoint> slotIndexForPageIndex(int page) const;

    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Older archives lack lists or hold shorter ones: they are filled up to
    // one entry per slot, and a grid past the maximum is cut to it.
    void initWithCoder(KeyedUnarchiver &coder) override;

private:
    void synchroniseListsWithGrid();
    void fillListsToGrid();

    std::bitset<OVImpositionFlagCount> m_flags;
    QString m_name;
    QString m_uniqueID;
    unsigned m_sortID = 0;
    unsigned m_rows = 1;
    unsigned m_columns = 1;
    QList<int> m_pageSequenceFront{1};
    QList<int> m_pageSequenceBack{1};
    QList<OVIntegerPoint> m_creepFront{OVIntegerPoint()};
    QList<OVIntegerPoint> m_creepBack{OVIntegerPoint()};
};
