#pragma once
// Design options are a key list: a design's pieces carry the option number they depend on, and a
// stored job's design item codes carry the options the clerk ticked, so a number once given is
// never given to another option while a design or a stored job names it, even after its row is
// deleted. Each reader names the options of its text under the list "xoption.xp_no".
#include "base/NextKey.h"

namespace qv::designs {

KeyColumn OptionKeyColumn(bool lock = false);
const KeyRange &OptionKeyRange();

// Names the option an element of an option list names, as the item dialog reads it: "3" and
// "3.0" name option 3, "0" none; a text that is no number is named under "*".
void NameOptionKey(const QString &element, const KeyNamed &named);

// The reader of a design's piece options ("piece options") and the list of design options, in the key-
// list table (DeclareKeyList); shell/KeyLists.h calls it at each start.
void DeclareOptionKeys();

}  // namespace qv::designs
