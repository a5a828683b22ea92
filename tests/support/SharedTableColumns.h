#pragma once
// The tables of the records a group of companies shares under one key (parts, profiles, design
// options, design groups, work types), as the tests name their columns: each row carries the
// origin it was made with, apart from the description a clerk edits.

namespace qv::test {

struct SharedTableColumns {
    const char *table, *key, *desc, *origin;
};
inline constexpr SharedTableColumns kSharedTables[] = {{"partprice", "pt_field", "pt_desc", "pt_origin"},
                                                       {"aluinfo", "al_field", "al_desc", "al_origin"},
                                                       {"xoption", "xp_no", "xp_desc", "xp_origin"},
                                                       {"imggroup", "ig_key", "ig_desc", "ig_origin"},
                                                       {"images", "im_key", "im_desc", "im_origin"}};

}  // namespace qv::test
