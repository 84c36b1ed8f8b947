#include "core/SchemaHooks.h"

QString strFoxproFolder;

SchemaHooks& schemaHooks()
{
    static SchemaHooks hooks;
    return hooks;
}
