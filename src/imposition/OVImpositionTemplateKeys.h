#pragma once

#include <QString>

// The keys a template is stored under, the same in a document's archive and
// in the library file, so both read what the other wrote.
namespace OVImpositionTemplateKeys {

inline const QString kName = QStringLiteral("name");
inline const QString kUniqueID = QStringLiteral("uniqueID");
inline const QString kRows = QStringLiteral("rows");
inline const QString kColumns = QStringLiteral("columns");
inline const QString kSequenceFront = QStringLiteral("pageSequenceFrontSide");
inline const QString kSequenceBack = QStringLiteral("pageSequenceBackSide");
inline const QString kCreepFront = QStringLiteral("slotCreepIndexesFrontSide");
inline const QString kCreepBack = QStringLiteral("slotCreepIndexesBackSide");
inline const QString kRules = QStringLiteral("stepAndRepeatRules");
inline const QString kSortID = QStringLiteral("sortID");
inline const QString kPageFrameColor = QStringLiteral("pageFrameColor");
inline const QString kSlotFrameColor = QStringLiteral("slotFrameColor");

} // namespace OVImpositionTemplateKeys
