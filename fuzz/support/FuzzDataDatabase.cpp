#include "support/FuzzDataDatabase.h"

#include "support/FuzzSupport.h"

#include "core/Database.h"
#include "core/cOptions.h"

#include <cstdlib>

namespace {

// Builds the database, seeds it and leaves it open on the shared connection, once.
void openSeededDatabase(const std::function<void()>& seed)
{
    static const bool opened = [&seed] {
        FuzzSupport::ensureApplication();
        FuzzSupport::installProgramFolder();
        FuzzSupport::installFieldLengths();
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(FuzzSupport::builtDataDatabase());
        if (!OpenDatabaseConnection())
            std::abort();   // the target cannot run without its database
        seed();
        BeginTransaction();
        return true;
    }();
    (void)opened;
}

} // namespace

FuzzDataDatabase::FuzzDataDatabase(const std::function<void()>& seed)
{
    openSeededDatabase(seed);
    m_depth = TransactionDepth();
    BeginTransaction();
}

FuzzDataDatabase::~FuzzDataDatabase()
{
    RollbackTransaction();
    // A transaction the import began and never ended would be the one rolled back above.
    if (TransactionDepth() != m_depth)
        std::abort();
}
