// The limits of the stand-in server's connection handling (appserver/httpsunucusu.h).
#pragma once

#include <chrono>

namespace dorvanto::appserver {

struct BaglantiAyari {
    int enAzIsci = 4;                                 // workers kept even when idle
    int enCokIsci = 128;                              // workers at most (requests served at once)
    std::chrono::milliseconds isciBosSuresi{30000};   // an extra worker idle this long ends
    std::chrono::milliseconds bostaKalma{30000};      // a keep-alive connection idle this long is closed
    int istekSiniri = 1000;                           // requests per connection; the last answer closes it
    int bekleyenSiniri = 4096;                        // idle connections held; above it the longest idle is closed
    int dinlemeKuyrugu = 1024;                        // listen backlog (the kernel caps it at somaxconn)
};

} // namespace dorvanto::appserver
