#pragma once

#include "manifest_forms/ManifestFormFamily.h"
#include "manifest_forms/ManifestFormSettings.h"
#include "platform/report/Report.h"

#include <memory>

class DataTextFitter;
class ManifestFormEngine;

// A manifest form layout: the layout definition of its family, the printing wizard's
// settings and one page engine that does the work. The shell copies the settings into the
// engine when the run starts, forwards every report event to it and, at the end, keeps the
// run's page count in intTotalPages.
class ManifestFormLayout : public Report, public ManifestFormSettings
{
public:
    explicit ManifestFormLayout(const ManifestFormFamily& family);
    ~ManifestFormLayout() override;

    const ManifestFormFamily& family() const { return m_family; }
    // The engine while the layout holds it: from creation until the end of a run.
    ManifestFormEngine* engine() const { return m_engine.get(); }
    // What the last run's engine had no room for (ManifestFormEngine::ContinuedText).
    const QString& continuedText() const { return m_continuedText; }

protected:
    void dataInitialize() override;
    void reportStart() override;
    void fetchData(bool& eof) override;
    void pageStart() override;
    void reportEnd() override;

private:
    void forward(const QString& sectionName, void (ManifestFormEngine::*handler)());
    qint16 pagesOfRun() const;

    const ManifestFormFamily& m_family;
    std::unique_ptr<ManifestFormEngine> m_engine;
    std::unique_ptr<DataTextFitter> m_fitter;
    QString m_continuedText;
};

// The layout of that name with its engine; a name no family has raises a run-time error.
std::unique_ptr<ManifestFormLayout> CreateManifestFormLayout(const QString& name);
