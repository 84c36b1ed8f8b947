#include "core/SchemaHooks.h"

QString strFoxproFolder;

SchemaHooks& schemaHooks()
{
    static SchemaHooks hooks;
    return hooks;
}

QString NoFoxproFieldMapsMessage()
{
    return QStringLiteral("The structure database holds no field maps for old FoxPro data.");
}
