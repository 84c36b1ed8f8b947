#include "core/SchemaHooks.h"

SchemaHooks& schemaHooks()
{
    static SchemaHooks hooks;
    return hooks;
}
