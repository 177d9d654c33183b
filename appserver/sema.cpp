#include "appserver/sema.h"

#include <string>

namespace dorvanto::appserver {

namespace {
// Version 1 holds every base table. Each statement carries IF NOT EXISTS, so running it over
// tables that already exist changes nothing. Many columns have defaults (kdv 20, vade 30, birim
// 'ADET', durum 'Alındı'), so inserts that leave them out still satisfy NOT NULL.
const char *const Surum1 = R"SQL(
CREATE TABLE IF NOT EXISTS ayar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS satici (
  saticino INTEGER PRIMARY KEY, adi TEXT NOT NULL, mail TEXT NOT NULL DEFAULT '',
  telefon TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS cari (
  carino INTEGER PRIMARY KEY, carikod TEXT NOT NULL, cariadi TEXT NOT NULL,
  saticino INTEGER NOT NULL DEFAULT 0, ind1 REAL NOT NULL DEFAULT 0, ind2 REAL NOT NULL DEFAULT 0,
  ind3 REAL NOT NULL DEFAULT 0, ind4 REAL NOT NULL DEFAULT 0,
  yetkili TEXT DEFAULT '', ozelkod TEXT DEFAULT '', kod1 TEXT DEFAULT '', kod2 TEXT DEFAULT '',
  kod3 TEXT DEFAULT '', kod4 TEXT DEFAULT '', kod5 TEXT DEFAULT '', tel1 TEXT DEFAULT '',
  tel2 TEXT DEFAULT '', ilce TEXT DEFAULT '', il TEXT DEFAULT '', ulke TEXT DEFAULT 'TÜRKİYE',
  gsm TEXT DEFAULT '', vade INTEGER DEFAULT 30, vadekontrolgun INTEGER DEFAULT 0,
  vadekontrolay INTEGER DEFAULT 0, vergidairesi TEXT DEFAULT '', vergino TEXT DEFAULT '',
  adres1 TEXT DEFAULT '', adres2 TEXT DEFAULT '', anagrup TEXT DEFAULT '', altgrup TEXT DEFAULT '',
  fax1 TEXT DEFAULT '', fax2 TEXT DEFAULT '', email TEXT DEFAULT '');
CREATE TABLE IF NOT EXISTS kullanici (
  sirano INTEGER PRIMARY KEY AUTOINCREMENT, bilgisayarid TEXT NOT NULL UNIQUE,
  adi TEXT NOT NULL, sifre TEXT NOT NULL, carino INTEGER NOT NULL DEFAULT 0,
  tip INTEGER NOT NULL, aktif INTEGER NOT NULL DEFAULT 1, surum INTEGER NOT NULL DEFAULT 4,
  mail TEXT NOT NULL DEFAULT '', saticino INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stok (
  stokno INTEGER PRIMARY KEY, barkod TEXT NOT NULL, adi TEXT NOT NULL, digeradi TEXT DEFAULT '',
  oem1 TEXT DEFAULT '', oem2 TEXT DEFAULT '', oem3 TEXT DEFAULT '', oem4 TEXT DEFAULT '',
  oemno TEXT DEFAULT '', finishkod TEXT DEFAULT '', ureticikodu TEXT DEFAULT '',
  ozelkod TEXT DEFAULT '', marka TEXT DEFAULT '', model TEXT DEFAULT '', anagrup TEXT DEFAULT '',
  birim TEXT NOT NULL DEFAULT 'ADET', kdv INTEGER NOT NULL DEFAULT 20, fiyat REAL NOT NULL,
  kampfiyat REAL NOT NULL DEFAULT 0, yeni INTEGER NOT NULL DEFAULT 0, kalan REAL NOT NULL DEFAULT 0,
  alinansiparis REAL NOT NULL DEFAULT 0, verilensiparis REAL NOT NULL DEFAULT 0,
  durum INTEGER NOT NULL DEFAULT 1, barkodno INTEGER NOT NULL DEFAULT 0, dpkod TEXT DEFAULT '',
  pkod TEXT DEFAULT '', departman TEXT DEFAULT '', resim INTEGER NOT NULL DEFAULT 0,
  aranan TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS stok_yeni ON stok(yeni);
CREATE INDEX IF NOT EXISTS stok_kamp ON stok(kampfiyat);
CREATE TABLE IF NOT EXISTS sepet (
  sirano INTEGER PRIMARY KEY AUTOINCREMENT, carino INTEGER NOT NULL, stokno INTEGER NOT NULL,
  barkod TEXT NOT NULL DEFAULT '', stokadi TEXT NOT NULL DEFAULT '', miktar REAL NOT NULL,
  kdv REAL NOT NULL, birimfiyat REAL NOT NULL, ind1 REAL NOT NULL DEFAULT 0,
  ind2 REAL NOT NULL DEFAULT 0, ind3 REAL NOT NULL DEFAULT 0, ind4 REAL NOT NULL DEFAULT 0,
  verenid INTEGER NOT NULL DEFAULT 0, k INTEGER NOT NULL DEFAULT 0, sec INTEGER NOT NULL DEFAULT 0,
  tarih REAL NOT NULL, saat TEXT NOT NULL DEFAULT '', aciklama TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS sepet_cari ON sepet(carino);
CREATE TABLE IF NOT EXISTS teslim (id INTEGER PRIMARY KEY, adi TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS kargotur (id INTEGER PRIMARY KEY, adi TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS kargofirma (
  sirano INTEGER PRIMARY KEY, turid INTEGER NOT NULL, adi TEXT NOT NULL, uyari TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS siparis (
  idno INTEGER PRIMARY KEY AUTOINCREMENT, carino INTEGER NOT NULL, tarih REAL NOT NULL,
  saat TEXT NOT NULL DEFAULT '', verenid INTEGER NOT NULL DEFAULT 0, veren TEXT NOT NULL DEFAULT '',
  teslimid INTEGER NOT NULL DEFAULT 0, kargoid INTEGER NOT NULL DEFAULT 0,
  kargofirmaid INTEGER NOT NULL DEFAULT 0, aciklama TEXT NOT NULL DEFAULT '',
  durum TEXT NOT NULL DEFAULT 'Alındı', bizimmesaj TEXT NOT NULL DEFAULT '',
  saticinotu TEXT NOT NULL DEFAULT '', tutar REAL NOT NULL DEFAULT 0,
  indirim REAL NOT NULL DEFAULT 0, nettutar REAL NOT NULL DEFAULT 0, vergi REAL NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS siparis_cari ON siparis(carino);
CREATE TABLE IF NOT EXISTS siparissatir (
  sirano INTEGER PRIMARY KEY AUTOINCREMENT, idno INTEGER NOT NULL, stokno INTEGER NOT NULL,
  barkod TEXT NOT NULL DEFAULT '', stokadi TEXT NOT NULL DEFAULT '', miktar REAL NOT NULL,
  teslimedilen REAL NOT NULL DEFAULT 0, bakiye REAL NOT NULL DEFAULT 0, kdv REAL NOT NULL,
  birimfiyat REAL NOT NULL, ilkfiyat REAL NOT NULL, ind1 REAL NOT NULL DEFAULT 0,
  ind2 REAL NOT NULL DEFAULT 0, ind3 REAL NOT NULL DEFAULT 0, ind4 REAL NOT NULL DEFAULT 0,
  verenid INTEGER NOT NULL DEFAULT 0, k INTEGER NOT NULL DEFAULT 0, sepetsirano INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS siparissatir_idno ON siparissatir(idno);
CREATE TABLE IF NOT EXISTS hareket (
  idno INTEGER PRIMARY KEY, carino INTEGER NOT NULL, tarih REAL NOT NULL, turadi TEXT NOT NULL,
  evrak TEXT NOT NULL DEFAULT '', borc REAL NOT NULL DEFAULT 0, alacak REAL NOT NULL DEFAULT 0,
  kur TEXT NOT NULL DEFAULT 'TL', aciklama TEXT NOT NULL DEFAULT '', vade REAL NOT NULL DEFAULT 0,
  siparisidno INTEGER NOT NULL DEFAULT 0, sanalpos INTEGER NOT NULL DEFAULT 0,
  cins TEXT NOT NULL DEFAULT '', saat TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS hareket_cari ON hareket(carino, tarih);
CREATE TABLE IF NOT EXISTS faturasatir (
  sirano INTEGER PRIMARY KEY AUTOINCREMENT, idno INTEGER NOT NULL, stokno INTEGER NOT NULL,
  miktar REAL NOT NULL, birimfiyat REAL NOT NULL, ind1 REAL NOT NULL DEFAULT 0,
  ind2 REAL NOT NULL DEFAULT 0, kdv REAL NOT NULL, masraf REAL NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS faturasatir_idno ON faturasatir(idno);
CREATE TABLE IF NOT EXISTS duyuru (
  sirano INTEGER PRIMARY KEY, tur TEXT NOT NULL, baslik TEXT NOT NULL, arama TEXT NOT NULL DEFAULT '',
  resim BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS banner (no INTEGER PRIMARY KEY, veri BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS resim (stokno INTEGER PRIMARY KEY, tur TEXT NOT NULL, veri BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS giden (
  sirano INTEGER PRIMARY KEY AUTOINCREMENT, tur TEXT NOT NULL, bilgisayarid TEXT NOT NULL DEFAULT '',
  baslik TEXT NOT NULL DEFAULT '', icerik TEXT NOT NULL DEFAULT '', zaman TEXT NOT NULL);
)SQL";
// Version 2: the stock lists are ordered by part code.
const char *const Surum2 = "CREATE INDEX IF NOT EXISTS stok_barkod ON stok(barkod);";
// Version 3: a trigram index over the search text, so a stock search finds the rows
// holding its words without reading every part. It holds no copy of the text
// (content='stok'); the triggers keep it in step with the stock table, and the
// rebuild fills it for the parts already there.
const char *const StokAraEkle = "CREATE TRIGGER IF NOT EXISTS stok_ara_ekle AFTER INSERT ON stok BEGIN"
                                " INSERT INTO stok_ara(rowid, aranan) VALUES (new.stokno, new.aranan); END;";
// Beside it, an index holding every column of the stock lists in part-code order: a
// list is read in its order without looking up each part in the table.
const char *const Surum3 = R"SQL(
CREATE INDEX IF NOT EXISTS stok_liste ON stok(barkod, stokno, durum, oem1, oem2, oem3, adi, oem4, finishkod,
  ureticikodu, resim, barkodno, digeradi, dpkod, oemno, birim, marka, model, anagrup, ozelkod, kalan, pkod, kdv,
  alinansiparis, verilensiparis, fiyat, kampfiyat, yeni);
CREATE VIRTUAL TABLE IF NOT EXISTS stok_ara USING fts5(aranan, content='stok', content_rowid='stokno',
  tokenize='trigram case_sensitive 1');
CREATE TRIGGER IF NOT EXISTS stok_ara_sil AFTER DELETE ON stok BEGIN
  INSERT INTO stok_ara(stok_ara, rowid, aranan) VALUES ('delete', old.stokno, old.aranan);
END;
CREATE TRIGGER IF NOT EXISTS stok_ara_degis AFTER UPDATE OF stokno, aranan ON stok BEGIN
  INSERT INTO stok_ara(stok_ara, rowid, aranan) VALUES ('delete', old.stokno, old.aranan);
  INSERT INTO stok_ara(rowid, aranan) VALUES (new.stokno, new.aranan);
END;
INSERT INTO stok_ara(stok_ara) VALUES ('rebuild');
)SQL";
} // namespace

// Only the insert trigger is dropped, so parts added during a load are not written to stok_ara one
// by one. The delete and update triggers stay. The index lacks the new rows until StokDiziniKurar
// runs.
void StokDiziniBekletir(Vt &vt) { vt.calistir("DROP TRIGGER IF EXISTS stok_ara_ekle"); }

void StokDiziniKurar(Vt &vt)
{
    // The rebuild reads every row of stok, the index's content table, so parts inserted while the
    // trigger was gone are indexed as well.
    vt.calistir("INSERT INTO stok_ara(stok_ara) VALUES ('rebuild')");
    // The trigger is recreated after the rebuild. Because of IF NOT EXISTS, calling this without
    // StokDiziniBekletir first leaves the existing trigger as it is.
    vt.calistir(StokAraEkle);
}

void SemayiKur(Vt &vt)
{
    // SQLite reports user_version 0 for a file that no version has been written to, so a new file
    // runs every step below.
    const int surum = int(vt.hazirla("PRAGMA user_version").tekTam());
    // A file ahead of this server is refused, not opened: with SemaSurumu 3, a file at version 4
    // throws VtHatasi naming 4.
    if (surum > SemaSurumu)
        throw VtHatasi("Veritabanı bu sunucudan yeni bir sürümle oluşturulmuş (şema " + std::to_string(surum) + ")");
    // An up-to-date file returns before the Islem is opened, so a normal start writes nothing.
    if (surum == SemaSurumu)
        return;
    // All the steps and the version write share this Islem. An exception from any calistir leaves
    // onayla unreached.
    Islem is(vt);
    // Each step runs when the file is below its number, so the steps chain. A file at 0 runs all
    // three. A file at 1 runs Surum2, then Surum3 with the trigger.
    if (surum < 1)
        vt.calistir(Surum1);
    if (surum < 2)
        vt.calistir(Surum2);
    if (surum < 3) {
        vt.calistir(Surum3);
        // Surum3 ends with a rebuild that fills stok_ara from the parts already stored, and the
        // insert trigger is created after it. It uses the same StokAraEkle text that
        // StokDiziniKurar recreates.
        vt.calistir(StokAraEkle);
    }
    // The version is written last and inside the Islem, so a failed step does not mark the file as
    // migrated. The value written is SemaSurumu itself, not the number of the last step run.
    vt.calistir(("PRAGMA user_version=" + std::to_string(SemaSurumu)).c_str());
    // Confirms tables, triggers, index and version together.
    is.onayla();
}

} // namespace dorvanto::appserver
