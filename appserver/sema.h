// The database schema of the stand-in server, created and migrated by the server
// itself (PRAGMA user_version holds the schema version).
#pragma once

#include "appserver/veritabani.h"

namespace dorvanto::appserver {

inline constexpr int SemaSurumu = 3;

// Creates the tables when missing and brings an older file up to SemaSurumu.
// A file of a newer schema is refused with VtHatasi.
void SemayiKur(Vt &vt);

// Loading many parts at once: StokDiziniBekletir stops indexing each new part for the
// search, StokDiziniKurar builds the whole index in one pass and indexes new parts
// again. Both belong in the loading transaction.
void StokDiziniBekletir(Vt &vt);
void StokDiziniKurar(Vt &vt);

} // namespace dorvanto::appserver
