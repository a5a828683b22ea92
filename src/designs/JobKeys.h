#pragma once
// The reader "job keys" of a stored job's snapshot (designs/JobKeys.cpp).

namespace qv::designs {

// Registers the reader (RegisterKeyReader); shell/KeyLists.h calls it at each start.
void RegisterJobKeyReader();

}  // namespace qv::designs
