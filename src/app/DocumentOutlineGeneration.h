#pragma once

#include "automation/OVAutoLinkFormulaRun.h"
#include "automation/OVOutlineGenerationRun.h"

#include <QObject>
#include <QPointer>

class DocumentWindow;
class AutoLinkFormulaSheet;
class OutlineGenerationSheet;
struct OVAutoLinkRequest;

// Outlines and links made in one document window: the sheet that asks how,
// then the run, its progress in the status bar with the spinner and Cancel,
// and the outlines pane opened on what it made.
class DocumentOutlineGeneration : public QObject
{
    Q_OBJECT
public:
    explicit DocumentOutlineGeneration(DocumentWindow &window);

    OutlineGenerationSheet *showSheet(OVOutlineGenerationRun::Source source);
    // Tools › Auto-Link Formula: the sheet, then the links it asks for.
    AutoLinkFormulaSheet *showFormulaSheet();
    void runFormula(const OVAutoLinkRequest &request);
    void start(OVOutlineGenerationRun::Source source, const OVOutlineGenerationRequest &request);
    // The run under way; null when none is.
    OVOutlineGenerationRun *run() const { return m_run; }
    // True when a run was under way.
    bool cancel();

private:
    bool isBusy() const { return m_run || m_formulaRun; }
    void ended(const QString &status);

    DocumentWindow &m_window;
    QPointer<OVOutlineGenerationRun> m_run;
    QPointer<OVAutoLinkFormulaRun> m_formulaRun;
};
