/*
 * Gives scripts a live view of one page: reads go straight to m_page, while changes go through
 * m_host. Setters and commands first ask the host for its undo manager and do nothing without one.
 * Most of them then open a ScriptCommand, which also carries errors back to the script. Text
 * positions from a script pass through PageTextRequest, which turns them into a single character
 * range before a selection is made. Many methods need qjsEngine(this), which is set once
 * scriptValue has handed the object to an engine.
 */
#include "model/pages/OVPDFPageScriptObject.h"

#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageScriptingHost.h"
#include "model/pages/OVScriptMarkup.h"
#include "model/pages/OVScriptTextSelection.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValueIterator>

#include <optional>

namespace {

// Read in both directions: from box number to code for scripts, and from code to box number when a
// script sets one.
constexpr ScriptCodeEntry kDisplayBoxCodes[] = {
    {0, scriptCode("Embx")}, {1, scriptCode("Ecbx")}, {2, scriptCode("Ebbx")},
    {3, scriptCode("Etbx")}, {4, scriptCode("Eabx")},
};
// Kept out of the table, so looking it up finds no box and ends as -1, the value for no forced
// box.
constexpr quint32 kNoBoxCode = scriptCode("none");

QString tr(const char *text) { return QCoreApplication::translate("Scripting", text); }

// Spans [start, end) of the words (runs of letters and digits) or of the
// lines (between newlines, leading white space and empty lines left out).
QList<std::pair<qint64, qint64>> wordSpans(const QString &text)
{
    // In "Hi, you 2" the spans are [0, 2), [4, 7) and [8, 9). An apostrophe ends a word too, so
    // "don't" counts as two.
    QList<std::pair<qint64, qint64>> spans;
    for (qint64 i = 0; i < text.size();) {
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qint64 start = i;
        while (i < text.size() && text[i].isLetterOrNumber())
            ++i;
        spans.append({start, i});
    }
    return spans;
}

QList<std::pair<qint64, qint64>> lineSpans(const QString &text)
{
    QList<std::pair<qint64, qint64>> spans;
    for (qint64 i = 0; i < text.size();) {
        // Newlines are white space as well, so this also steps over blank lines, and line numbers
        // count only lines with something on them. "  a b\n\n c " gives [2, 5) and [8, 10):
        // trailing blanks stay in.
        while (i < text.size() && text[i].isSpace())
            ++i;
        // Without this, white space at the end of the text would add an empty last line.
        if (i == text.size())
            break;
        const qint64 start = i;
        while (i < text.size() && text[i] != QLatin1Char('\n'))
            ++i;
        spans.append({start, i});
    }
    return spans;
}

// The ranges a script asks for: numbers from 1; 0 stands for the start of
// the text.
class PageTextRequest
{
public:
    explicit PageTextRequest(QString text) : m_text(std::move(text)) {}

    // False, with the reason reported, for a position the text does not have.
    bool apply(const QString &key, qint64 n, bool alone)
    {
        if (key == QLatin1String("startCharacter") || key == QLatin1String("endCharacter")) {
            // Characters have no position 0, unlike words and lines below.
            if (n < 1 || n > m_text.size())
                return fail(tr("The character is not on the page."));
            if (key == QLatin1String("startCharacter")) {
                // Counting from 1 with both ends included becomes a half-open range:
                // startCharacter 3 and endCharacter 5 give [2, 5), so only the start is shifted.
                m_start = n - 1;
                if (alone)
                    m_end = m_text.size();
            } else {
                m_end = n;
                if (alone)
                    m_start = 0;
            }
            return true;
        }
        const bool words = key.endsWith(QLatin1String("Word"));
        // A key of another name leaves the range as it is and is no error.
        if (!words && !key.endsWith(QLatin1String("Line")))
            return true;
        const auto spans = words ? wordSpans(m_text) : lineSpans(m_text);
        if (n < 0 || n > spans.size())
            return fail(words ? tr("The word is not on the page.") : tr("The line is not on the page."));
        // Position 0 is the empty span at the start of the text, which also keeps n - 1 from going
        // below the list.
        const auto span = n == 0 ? std::pair<qint64, qint64> {0, 0} : spans[n - 1];
        if (key.startsWith(QLatin1String("start"))) {
            m_start = span.first;
            // A start given alone runs to the end of the text for a word, but only to the end of
            // that same line for a line.
            if (alone)
                m_end = words ? m_text.size() : span.second;
        } else {
            m_end = span.second;
            if (alone)
                m_start = 0;
        }
        return true;
    }

    qint64 start() const { return m_start; }
    qint64 end() const { return m_end; }

private:
    static bool fail(const QString &message)
    {
        ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed, message);
        return false;
    }

    QString m_text;
    // Half-open range into m_text; it stays empty if no key sets it.
    qint64 m_start = 0;
    qint64 m_end = 0;
};

} // namespace

OVPDFPageScriptObject::OVPDFPageScriptObject(std::shared_ptr<OVPDFPage> page,
                                             std::shared_ptr<OVPageScriptingHost> host)
    : m_page(std::move(page)), m_host(std::move(host))
{
}

OVPDFPageScriptObject::~OVPDFPageScriptObject() = default;

QJSValue OVPDFPageScriptObject::scriptValue(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                                            std::shared_ptr<OVPageScriptingHost> host)
{
    auto *held = qobject_cast<OVPDFPageScriptObject *>(page->scriptObject());
    // An object held for another engine is replaced, not shared. When the held one is reused, the
    // host passed in is ignored and the object keeps its own.
    if (!held || qjsEngine(held) != &engine) {
        held = new OVPDFPageScriptObject(page, std::move(host));
        page->setScriptObject(held);
    }
    // This also ties a new object to the engine, so qjsEngine finds it from here on.
    return engine.newQObject(held);
}

int OVPDFPageScriptObject::index() const
{
    const int index = m_page->rawIndexInDocument();
    return index == int(OVNotFound) ? -1 : index;
}

QString OVPDFPageScriptObject::label() const { return m_page->label(); }

QString OVPDFPageScriptObject::text() const { return m_page->string(); }

QRectF OVPDFPageScriptObject::scriptingRecordForDisplayBox(int box) const
{
    const QRectF media = m_page->boundsForBox(PDFDisplayBox::Media);
    if (box == 0)
        return media;
    const QRectF bounds = m_page->boundsForBox(PDFDisplayBox(box));
    // Equality with the parent box is what makes a box read as all zeros.
    const QRectF parent = box == 1 ? media : m_page->boundsForBox(PDFDisplayBox::Crop);
    if (bounds == parent)
        return {};
    // Insets from each side of the media box, wherever its origin lies.
    return QRectF(bounds.left() - media.left(), bounds.top() - media.top(), media.right() - bounds.right(),
                  media.bottom() - bounds.bottom());
}

QRectF OVPDFPageScriptObject::boundsForScriptingRecord(int box, const QRectF &record, const QRectF &media)
{
    if (box == 0 || record == QRectF())
        return record;
    // Undoes the inset form: (10, 20, 90, 80) in a 600 by 800 media box at (0, 0) gives a width of
    // 600 - 100 = 500 and a height of 800 - 100 = 700.
    return QRectF(media.left() + record.x(), media.top() + record.y(), media.width() - (record.x() + record.width()),
                  media.height() - (record.y() + record.height()));
}

QJSValue OVPDFPageScriptObject::scriptingRectForDisplayBox(int box) const
{
    QJSEngine *engine = qjsEngine(this);
    return engine ? scriptValueForRectangle(*engine, scriptingRecordForDisplayBox(box)) : QJSValue();
}

void OVPDFPageScriptObject::setDisplayBoxForScriptingRect(int box, const QJSValue &value)
{
    const std::optional<QRectF> record = rectangleFromScript(value);
    UndoManager *undo = m_host->undoManager();
    // Compared in the form scripts read, so assigning a box its own value changes nothing.
    if (!record || !undo || *record == scriptingRecordForDisplayBox(box))
        return;
    ScriptCommand command(qjsEngine(this), undo);
    // Insets are resolved against the media box as it is now, so a script changing both should set
    // the media box first.
    m_host->setBoundsForBoxOfPage(boundsForScriptingRecord(box, *record, m_page->boundsForBox(PDFDisplayBox::Media)),
                                  PDFDisplayBox(box), m_page);
}

QJSValue OVPDFPageScriptObject::forcedDisplayBox() const
{
    const quint32 code = scriptCodeForValue(kDisplayBoxCodes, m_page->forcedDisplayBox());
    return scriptValueForCode(code ? code : kNoBoxCode);
}

void OVPDFPageScriptObject::setForcedDisplayBox(const QJSValue &code)
{
    // An unreadable code becomes 0, which like any code outside the table ends as -1.
    const int box = valueForScriptCode(kDisplayBoxCodes, fourCharCodeFromScript(code).value_or(0)).value_or(-1);
    UndoManager *undo = m_host->undoManager();
    // A page value outside the table is treated as -1 too, so setting "none" on a page without a
    // forced box is no change.
    const int current = scriptCodeForValue(kDisplayBoxCodes, m_page->forcedDisplayBox()) ? m_page->forcedDisplayBox()
                                                                                          : -1;
    if (!undo || box == current)
        return;
    ScriptCommand command(qjsEngine(this), undo);
    m_host->setForcedDisplayBoxOfPage(box, m_page);
}

int OVPDFPageScriptObject::rotation() const
{
    return m_page->rotation();
}

void OVPDFPageScriptObject::setRotation(int degrees)
{
    UndoManager *undo = m_host->undoManager();
    if (!undo)
        return;
    // Opened before the check on degrees because the error is set on it.
    ScriptCommand command(qjsEngine(this), undo);
    if (degrees % 90 != 0) {
        command.setScriptError(ScriptCommandErrors::CommandFailed,
                               tr("A page's rotation must be a multiple of 90 degrees."));
        return;
    }
    // C++ keeps the sign of a remainder, hence the added 360. From 270 to 0 the difference is
    // -270, giving a turn of 90; from 90 to 450 it is 360, giving 0 and no change.
    const int turn = ((degrees - m_page->rotation()) % 360 + 360) % 360;
    if (turn != 0)
        m_host->rotatePageBy(turn, m_page);
}

QJSValue OVPDFPageScriptObject::scale() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine ? scriptValueForSize(*engine, m_page->scale()) : QJSValue();
}

double OVPDFPageScriptObject::width() const
{
    return m_page->boundsForBox(m_page->effectiveDisplayBox()).width();
}

double OVPDFPageScriptObject::height() const
{
    return m_page->boundsForBox(m_page->effectiveDisplayBox()).height();
}

bool OVPDFPageScriptObject::selectText(const QJSValue &arguments)
{
    // Takes no undo manager, as only the selection changes, and is open before PageTextRequest can
    // report a failure.
    ScriptCommand command(qjsEngine(this));
    if (!m_host->undoManager())
        return false;
    const QJSValue occurrences = arguments.property(QStringLiteral("occurrences"));
    // This key wins: any positions given beside it are not looked at.
    if (!occurrences.isUndefined()) {
        auto selection = selectionOfOccurrences({m_page}, occurrences.toString(), Qt::CaseSensitive);
        // The host is told even when nothing matched, with a null selection.
        m_host->setCurrentSelection(selection);
        return selection != nullptr;
    }
    // Names are collected first because apply must know whether a key is the only one.
    QStringList keys;
    for (QJSValueIterator it(arguments); it.hasNext();) {
        it.next();
        keys.append(it.name());
    }
    PageTextRequest request(m_page->string());
    for (const QString &key : keys) {
        // A bad position returns before the host is called, so the current selection stays. With
        // two keys each sets its own end: startWord 2 and endWord 3 in "Hi, you 2" give [4, 9).
        if (!request.apply(key, qint64(arguments.property(key).toNumber()), keys.size() == 1))
            return false;
    }
    auto selection = selectionOfCharacterRange({m_page}, request.start(), request.end());
    m_host->setCurrentSelection(selection);
    return selection != nullptr;
}

int OVPDFPageScriptObject::highlight(const QJSValue &arguments) { return markup(PDFAnnotationMarkup::Highlight, arguments); }

int OVPDFPageScriptObject::strikethrough(const QJSValue &arguments)
{
    return markup(PDFAnnotationMarkup::StrikeOut, arguments);
}

int OVPDFPageScriptObject::underline(const QJSValue &arguments) { return markup(PDFAnnotationMarkup::Underline, arguments); }

int OVPDFPageScriptObject::markup(int type, const QJSValue &arguments)
{
    UndoManager *undo = m_host->undoManager();
    // The selection belongs to the document and may reach other pages; passing m_page below limits
    // the markup to this one.
    const auto selection = m_host->currentSelection();
    if (!undo || !selection)
        return 0;
    ScriptCommand command(qjsEngine(this), undo);
    return markupSelectionByLine(*m_host, *selection, type, arguments.property(QStringLiteral("markupColor")),
                                 m_page.get());
}

QJSValue OVPDFPageScriptObject::shapesOfKind(const QString &kind) const
{
    QJSEngine *engine = qjsEngine(this);
    return engine ? m_host->shapeObjects(*engine, m_page, kind) : QJSValue();
}

QJSValue OVPDFPageScriptObject::annotationsOfKind(const QString &kind) const
{
    QJSEngine *engine = qjsEngine(this);
    return engine ? m_host->annotationObjects(*engine, m_page, kind) : QJSValue();
}

QJSValue OVPDFPageScriptObject::make(const QString &className, const QJSValue &properties, const QJSValue &index)
{
    QJSEngine *engine = qjsEngine(this);
    // Scripts get null here, not undefined as from the reading methods.
    if (!engine || !m_host->undoManager())
        return QJSValue(QJSValue::NullValue);
    return m_host->makeObject(*engine, className, properties, index, m_page);
}

void OVPDFPageScriptObject::remove(const QJSValue &object)
{
    // The host's false means the object was not found on this page; a missing undo manager ends
    // quietly, without that error.
    if (!m_host->undoManager() || m_host->removeObject(object, m_page))
        return;
    ScriptCommand(qjsEngine(this)).setScriptError(ScriptCommandErrors::CommandFailed,
                                                   tr("The object is not on this page."));
}
