#pragma once
// How the process keeps the memory it frees. A long print (the label sheet of a big job: hundreds
// of pages) allocates and frees buffers of several megabytes for every page; handed back to the
// system each time, every page pays again for mapping and clearing them, which doubled the time
// of such a print. Kept in the process instead, they are reused. Call once at start-up.
namespace qv {

void KeepFreedMemory();

}  // namespace qv
