#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class PDFDocument;
class PDFPage;

// Keeps the form-field values the user typed across a save: captures them
// when made and gives every page its values back when it goes, whichever way
// the save ends. Pages whose annotations were never read hold the values
// their PDF holds, which a save cannot change, and are left alone.
class FormValuesScopeGuard
{
public:
    explicit FormValuesScopeGuard(const PDFDocument &document);
    ~FormValuesScopeGuard();
    FormValuesScopeGuard(const FormValuesScopeGuard &) = delete;
    FormValuesScopeGuard &operator=(const FormValuesScopeGuard &) = delete;

private:
    struct Captured
    {
        std::shared_ptr<PDFPage> page;
        QMap<QString, QString> values;
    };
    std::vector<Captured> m_captured;
};
