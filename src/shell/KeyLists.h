#pragma once
// Every area's key lists and stored-text readers, registered in the key-list table
// (base/NextKey.h). Called first thing by the program, by the administration tool (an upgrade or
// a new company reads what the stored jobs and designs name into the kept keys) and by the tests'
// fixtures: nothing registers by being loaded, so what runs is what is called here.
namespace qv::shell {

// Registers them all; a second call changes nothing.
void RegisterKeyLists();

}  // namespace qv::shell
