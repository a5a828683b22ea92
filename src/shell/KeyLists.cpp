/*
 * Gathers the key-list declarations and stored-text readers of the catalogue, engine, designs,
 * parties and people areas into one plain run of calls, keeping no state of its own.
 */
#include "shell/KeyLists.h"

#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "catalogue/ProfileTables.h"
#include "designs/JobKeys.h"
#include "designs/OptionKeys.h"
#include "engine/ItemKeys.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "people/Employees.h"

namespace qv::shell {

// There is no guard here against a second call: that it changes nothing rests on each function
// called below. An exception from one of them would leave those after it unregistered.
void RegisterKeyLists()
{
    catalogue::DeclarePartKeyLists();
    catalogue::DeclareProfileKeyLists();
    catalogue::DeclareGlassKeyLists();
    catalogue::DeclareColourKeyList();
    catalogue::DeclareGroupKeyList();
    engine::RegisterSnapshotKeyReader();
    designs::RegisterJobKeyReader();
    designs::DeclareOptionKeys();
    parties::DeclareCustomerKeyList();
    parties::DeclareSupplierKeyList();
    people::DeclareEmployeeKeyLists();
}

}  // namespace qv::shell
