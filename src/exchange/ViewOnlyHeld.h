#pragma once

#include "platform/value/Value.h"

// Whether the data database holds a view-only record under a number. A view-only manifest and
// its containers are never replaced, so an import leaves what arrives under such a number out,
// or stores it under another number.

// A view-only manifest of the number.
bool ViewOnlyManifestHeld(const Value& manifestNumber);
// A view-only container of the generator and number.
bool ViewOnlyContainerHeld(const Value& genKey, const Value& packageNumber);

// The same for the containers of one import: a database without view-only containers, the
// most, answers without a look-up for each, unless the import adds some itself (a view-only
// manifest's).
class ViewOnlyContainers
{
public:
    explicit ViewOnlyContainers(bool importAddsViewOnly);
    bool held(const Value& genKey, const Value& packageNumber) const { return m_any && ViewOnlyContainerHeld(genKey, packageNumber); }

private:
    bool m_any;
};
