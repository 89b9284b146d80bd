#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

#include <memory>

class OVImposingPDFDocument;
class OVPDFSheetSide;
class OVPageScriptingHost;
struct OVSheetSideSlot;

// A slot of an imposed sheet side as scripts see it (an element of a side's
// "slots"). Its bounds, creep, manual scale, fit and alignment can be set:
// the page is placed again at once, the side's marks follow, and the next
// imposition of the document lays the slot out afresh. A slot whose side is
// gone reads nothing and changes nothing.
//
// Bounds are [x, y, width, height] on the sheet, creep [width, height],
// contentScaling [x, y]; lengths are held to what a page can hold. Fit and
// alignment are the codes of the document's slotPageFit and
// slotPageAlignment; "none" leaves them to the template, then the document.
// An unknown code changes nothing.
class OVSheetSideSlotScriptObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue bounds READ bounds WRITE setBounds)
    Q_PROPERTY(QJSValue creep READ creep WRITE setCreep)
    Q_PROPERTY(QJSValue contentScaling READ contentScaling WRITE setContentScaling)
    Q_PROPERTY(QJSValue contentFit READ contentFit WRITE setContentFit)
    Q_PROPERTY(QJSValue slotPageAlignment READ slotPageAlignment WRITE setSlotPageAlignment)
    Q_PROPERTY(int row READ row)
    Q_PROPERTY(int column READ column)
    Q_PROPERTY(bool flipped READ flipped)
    Q_PROPERTY(QJSValue page READ page)
public:
    OVSheetSideSlotScriptObject(OVImposingPDFDocument *sheets, const std::shared_ptr<OVPDFSheetSide> &side,
                                qsizetype index, std::shared_ptr<OVPageScriptingHost> host);

    QJSValue bounds() const;
    void setBounds(const QJSValue &bounds);
    QJSValue creep() const;
    void setCreep(const QJSValue &creep);
    QJSValue contentScaling() const;
    void setContentScaling(const QJSValue &scale);
    QJSValue contentFit() const;
    void setContentFit(const QJSValue &code);
    QJSValue slotPageAlignment() const;
    void setSlotPageAlignment(const QJSValue &code);
    int row() const;
    int column() const;
    bool flipped() const;
    // The master page shown; null for a blank filler.
    QJSValue page() const;

private:
    const OVSheetSideSlot *slot() const;
    // Changes a copy of the slot and puts it in place.
    template <typename Change>
    void change(Change change);

    QPointer<OVImposingPDFDocument> m_sheets;
    std::weak_ptr<OVPDFSheetSide> m_side;
    qsizetype m_index;
    std::shared_ptr<OVPageScriptingHost> m_host;
};
