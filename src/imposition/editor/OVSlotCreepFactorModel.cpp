/*
 * Presents the creep factors of one template side as a table of slots. setTemplate combines pages
 * and creep pairs into m_factors, from which data reads; setData writes an edit to both the
 * template and m_factors. Page or creep changes made elsewhere in the template show only after
 * setTemplate is called again. slotIndex decides for reading, editing and flags alike whether a
 * cell has a slot.
 */
#include "imposition/editor/OVSlotCreepFactorModel.h"

#include "imposition/OVImpositionTemplate.h"

#include <QRegularExpression>

void OVSlotCreepFactorModel::setTemplate(std::shared_ptr<OVImpositionTemplate> imposition, bool backSide)
{
    beginResetModel();
    m_template = std::move(imposition);
    m_backSide = backSide;
    // Emptied first, so a null template or one with too few slots leaves a table without rows or
    // columns.
    m_factors.clear();
    m_rows = m_columns = 0;
    if (m_template && m_template->slotCount() >= MinimumSlotCount) {
        const QList<int> &sequence =
            backSide ? m_template->pageSequenceBackSide() : m_template->pageSequenceFrontSide();
        const QList<OVIntegerPoint> &creep =
            backSide ? m_template->slotCreepIndexesBackSide() : m_template->slotCreepIndexesFrontSide();
        // The shortest of the three lengths is used, so neither list is read past its end when
        // they disagree with the slot count.
        const qsizetype slotTotal = qMin(qMin(sequence.size(), creep.size()), qsizetype(m_template->slotCount()));
        // A negative page becomes 0 before the conversion to unsigned, which would turn it into a
        // huge number.
        for (qsizetype slot = 0; slot < slotTotal; ++slot)
            m_factors.append(OVSlotCreepFactorObject(quint32(qMax(0, sequence[slot])), creep[slot].x(), creep[slot].y()));
        m_rows = int(m_template->rows());
        m_columns = int(m_template->columns());
    }
    endResetModel();
}

int OVSlotCreepFactorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int OVSlotCreepFactorModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

int OVSlotCreepFactorModel::slotIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return -1;
    // With 3 columns, row 1 and column 2 are slot 5. A cell inside the grid but past the last
    // factor gets -1, like an invalid index.
    const int slot = index.row() * m_columns + index.column();
    return slot < m_factors.size() ? slot : -1;
}

QVariant OVSlotCreepFactorModel::data(const QModelIndex &index, int role) const
{
    const int slot = slotIndex(index);
    if (slot < 0)
        return {};
    const OVSlotCreepFactorObject &factor = m_factors[slot];
    switch (role) {
    case Qt::DisplayRole:
        return tr("Page %1: %2, %3").arg(factor.pageIndex()).arg(factor.horizontalFactor()).arg(factor.verticalFactor());
    case Qt::EditRole:
        // The same form setData accepts, so an editor opened and closed without changes is taken
        // as valid.
        return QStringLiteral("%1, %2").arg(factor.horizontalFactor()).arg(factor.verticalFactor());
    case Qt::ToolTipRole:
        return tr("Horizontal and vertical creep of the slot, in sheet thicknesses");
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

bool OVSlotCreepFactorModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Accepts "1, -2", "1;-2" and "1 -2", with blanks around either number. The pattern does not
    // limit the digits, so the conversions below still have to catch numbers too large for an int.
    static const QRegularExpression pair(QStringLiteral("^\\s*(-?\\d+)\\s*[, ;]\\s*(-?\\d+)\\s*$"));
    const int slot = slotIndex(index);
    const QRegularExpressionMatch match = pair.match(value.toString());
    if (role != Qt::EditRole || slot < 0 || !match.hasMatch())
        return false;
    bool horizontalOK = false;
    bool verticalOK = false;
    const int horizontal = match.captured(1).toInt(&horizontalOK);
    const int vertical = match.captured(2).toInt(&verticalOK);
    if (!horizontalOK || !verticalOK)
        return false;
    // A slot of 0 or more means m_factors is not empty, and so that a template is set. The list is
    // copied, changed at one slot and handed back whole.
    QList<OVIntegerPoint> creep =
        m_backSide ? m_template->slotCreepIndexesBackSide() : m_template->slotCreepIndexesFrontSide();
    creep[slot] = OVIntegerPoint(horizontal, vertical);
    if (m_backSide)
        m_template->setSlotCreepIndexesBackSide(creep);
    else
        m_template->setSlotCreepIndexesFrontSide(creep);
    // Keeps the table's own copy equal to the template, so the new values show without a reset.
    m_factors[slot].setHorizontalFactor(horizontal);
    m_factors[slot].setVerticalFactor(vertical);
    // No roles are named, which tells views that all may have changed; the display and edit texts
    // both did.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags OVSlotCreepFactorModel::flags(const QModelIndex &index) const
{
    // Cells without a slot can be neither selected nor edited.
    if (slotIndex(index) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

#include "moc_OVSlotCreepFactorModel.cpp"
