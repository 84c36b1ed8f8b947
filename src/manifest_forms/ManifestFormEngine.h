#pragma once

#include <QString>

class Report;
struct ManifestFormFamily;
struct ManifestFormSettings;

// The page engine of one manifest form. Its layout shell owns it, copies the printing
// wizard's settings into it and forwards every report event; the engine reads the saved
// manifest and fills the layout's fields and named controls.
class ManifestFormEngine
{
public:
    virtual ~ManifestFormEngine() = default;

    // Copies the shell's settings in the form's own order, the layout among them.
    virtual void Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout) = 0;

    virtual void DataInitialize() = 0;
    virtual void ReportStart() = 0;
    virtual void FetchData(bool& eof) = 0;
    virtual void PageStart() {}
    virtual void ReportEnd() = 0;

    // The section events, each raised when its section is formatted.
    virtual void ManifestKeyHeaderFormat() = 0;
    virtual void ManifestKeyHeaderBeforePrint() {}
    virtual void PageNumHeaderFormat() = 0;
    virtual void DetailFormat() = 0;
    virtual void PageNumFooterFormat() = 0;
    virtual void ManifestKeyFooterFormat() = 0;

    // The rich text that the form's one-off cells had no room for, to print on pages of its
    // own after the form; empty when the cells show all of it.
    virtual QString ContinuedText() const { return {}; }
};
