#pragma once

#include "document/OVDocumentSetting.h"

#include <QVariant>

#include <array>
#include <functional>

class PDFOrvelDocument;

// How one setting is read, stored and shown again: the table every undoable
// setting command of the document runs from.
struct OVDocumentSettingCommand
{
    enum class FollowUp {
        None,
        Redisplay,             // the editing view redraws
        ReimposeWhenImposed,   // the sheets are laid out again
        ReimposeAndRelayout,   // the same, and the view lays its pages out
    };

    OVDocumentSetting setting;
    const char *name;
    std::function<QVariant(const PDFOrvelDocument &)> get;
    std::function<void(PDFOrvelDocument &, const QVariant &)> set;
    FollowUp followUp;

    // Every command, in the order of OVDocumentSetting.
    static const std::array<OVDocumentSettingCommand, std::size_t(OVDocumentSetting::Count)> &all();
    static const OVDocumentSettingCommand &of(OVDocumentSetting setting) { return all()[std::size_t(setting)]; }
};
