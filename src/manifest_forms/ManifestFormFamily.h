#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ManifestFormEngine;

// One manifest form layout: a form of one layout family, with what its shell hands its
// engine. Every layout class is a row of this table, run by the one shell ManifestFormLayout.
struct ManifestFormFamily {
    // Which consignee a Form 540 shell passes: the manifest's own always, or the site
    // facility when the wizard's "Site Default" is chosen.
    enum class Consignee { ManifestOwn, SiteDefaultChoice };

    QString name;              // the layout class, "NRCForm540"
    QString layout;            // its layout definition under :/layouts/
    QString defaultManType;    // manifest type when the wizard sets none
    bool showProgress = true;
    QString preparingText;     // progress text of a printing run; empty where the form has none
    Consignee consignee = Consignee::ManifestOwn;
    QString title;             // the report's title
    std::function<std::unique_ptr<ManifestFormEngine>()> createEngine;
};

// Every manifest form layout.
const QList<ManifestFormFamily>& ManifestFormFamilies();
// The layout of that name (exact), or nullptr.
const ManifestFormFamily* FindManifestFormFamily(const QString& name);

struct ManifestFormSettings;

// The manifest type an engine prints: the wizard's strManSubType, or the family's default
// when that is unset, Null or empty.
QString ManTypeOf(const ManifestFormSettings& settings, const ManifestFormFamily& family);
