#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <QStringList>

class SchemaSession;

// The steps that turn loaded FoxPro 2.6 rows into linked rows of a data database: the old
// identifiers and codes in the FoxPro key columns become the new keys, and what served only
// the conversion is cleared away. They run in this order, on unindexed tables without
// relations; old identifiers and codes compare without regard to case. Rows that a unique
// index refuses are left out.

// Copies the bulked containers whose bulk container exists, with their waste descriptions and
// nuclides, from the work tables into the main tables.
void MergeBulkedContainers(SchemaSession& session);
// Sets the keys and code keys from the old identifiers and code names, marks view-only
// manifests and containers ("VW..."), renames the manifest type "GTS Duratek".
void ConvertFoxproKeys(SchemaSession& session);
// Deletes the rows that did not receive their keys, and with a deleted container what belongs
// to it; a key that only referred to a deleted row becomes Null. Returns a line for the log
// per container left out.
QStringList DeleteOrphanRecords(SchemaSession& session);
// Splits the nuclide rows: an old waste identifier "A" or blank makes a container nuclide, any
// other a nuclide of the waste description it names.
void MoveTempNuclides(SchemaSession& session);
// Sets each container's total activity from its nuclides of both levels, as a container save
// stores it: the sum with Null as 0, or for a decayed copy Null when an activity is missing;
// a container in percent entry keeps its total. Runs once the nuclides hold clean numbers.
void SumContainerTotals(SchemaSession& session);
// Turns the plain Form 540 footer of each generic manifest type into RTF.
void ConvertFooterTextToRtf(SchemaSession& session);
// Adds the hold reasons and locations of the containers to the code list, each text once,
// unless the list holds it already for that type (trimmed, capitals aside).
void AddCodesFromContainers(SchemaSession& session);
// Sets to Null the values of a table that their columns cannot hold, such as a word in a
// number column; text stays whole.
void ClearMisfitValues(SchemaSession& session, const QString& table);

// A plain text as an RTF document in 6-point Arial: each CR LF pair starts a new paragraph
// (a lone CR or LF does not), characters that RTF reserves are escaped; Null gives no text.
QString TextToRtf(const Value& text);
