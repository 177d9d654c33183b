// A zip archive built in memory (an xlsx workbook for the quick-order reader), for the
// tests and the fuzzer. Header only: the fuzzer's tree builds no test library.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <zip.h>

namespace dorvanto::test {

// The archive of `uyeler` (member name, bytes), each stored with `yontem`
// (ZIP_CM_DEFAULT, ZIP_CM_STORE, ...). Empty when libzip fails.
inline QByteArray BellekteZip(const QList<QPair<const char *, QByteArray>> &uyeler, zip_int32_t yontem = ZIP_CM_DEFAULT)
{
    QByteArray sonuc;
    zip_source_t *hedef = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    if (!hedef)
        return sonuc;
    zip_source_keep(hedef);
    zip_t *z = zip_open_from_source(hedef, ZIP_TRUNCATE, nullptr);
    if (!z) {
        zip_source_free(hedef);
        return sonuc;
    }
    bool tamam = true;
    for (const auto &[ad, veri] : uyeler) {
        zip_source_t *s = zip_source_buffer(z, veri.constData(), zip_uint64_t(veri.size()), 0);
        const zip_int64_t i = s ? zip_file_add(z, ad, s, ZIP_FL_OVERWRITE) : -1;
        if (i < 0) {
            zip_source_free(s);
            tamam = false;
            break;
        }
        zip_set_file_compression(z, zip_uint64_t(i), yontem, 0);
    }
    if (!tamam || zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(hedef);
        return sonuc;
    }
    zip_stat_t st;
    if (zip_source_stat(hedef, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(hedef) == 0) {
        sonuc.resize(qsizetype(st.size));
        const zip_int64_t n = zip_source_read(hedef, sonuc.data(), st.size);
        sonuc.resize(n > 0 ? qsizetype(n) : 0);
        zip_source_close(hedef);
    }
    zip_source_free(hedef);
    return sonuc;
}

} // namespace dorvanto::test
