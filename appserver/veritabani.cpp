#include "appserver/veritabani.h"

#include "appserver/ortak.h"

#include <sqlite3.h>

namespace dorvanto::appserver {

namespace {
// Always throws. The message is the label plus the connection's last SQLite error text, or "?"
// when there is no connection handle.
[[noreturn]] void hata(sqlite3 *db, const char *ne)
{
    throw VtHatasi(std::string(ne) + ": " + (db ? sqlite3_errmsg(db) : "?"));
}
} // namespace

Vt::Vt(const QString &dosya)
{
    // No memory statistics: they take a process-wide lock on every allocation of every
    // connection. Set before SQLite's first use.
    static const bool ayarlandi = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)ayarlandi;
    // sqlite3_open_v2 takes its file name as UTF-8, so the path is converted first and kept alive
    // for the call and for the error text.
    const QByteArray yol = dosya.toUtf8();
    // SQLITE_OPEN_NOMUTEX opens the connection without its own mutex, so a Vt must not be used by
    // two threads at the same moment.
    if (sqlite3_open_v2(yol.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; its message is read before the
        // handle is closed.
        std::string m = m_db ? sqlite3_errmsg(m_db) : "açılamadı";
        sqlite3_close(m_db);
        // The constructor throws next, so the destructor never runs; closing here is the only
        // release of a half-opened handle.
        m_db = nullptr;
        throw VtHatasi("Veritabanı açılamadı (" + yol.toStdString() + "): " + m);
    }
    // A statement that meets a lock held by another connection retries for up to 10000 ms before
    // it fails with a busy error.
    sqlite3_busy_timeout(m_db, 10000);
    // Reads go through a memory map of the file instead of a read() into the page
    // cache for every page a statement touches.
    calistir("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
             " PRAGMA mmap_size=1073741824; PRAGMA cache_size=-16384;");
    SqlFonksiyonlariniKaydet(*this);
}

namespace {
// The registration fixes the argument count at five, so v[0] to v[4] always exist.
void fNetFiyat(sqlite3_context *c, int, sqlite3_value **v)
{
    sqlite3_result_double(c, NetFiyat(sqlite3_value_double(v[0]), sqlite3_value_double(v[1]), sqlite3_value_double(v[2]),
                                      sqlite3_value_double(v[3]), sqlite3_value_double(v[4])));
}
// stoknet(fiyat, kampfiyat, d1, d2, d3, d4): the net price of a stock row for a
// customer with the discounts d1..d4; a campaign price takes no discount.
void fStokNet(sqlite3_context *c, int, sqlite3_value **v)
{
    const double kamp = sqlite3_value_double(v[1]);
    if (kamp > 0) {
        // A campaign row is priced from the campaign price with all four discounts at zero.
        sqlite3_result_double(c, NetFiyat(kamp, 0, 0, 0, 0));
        return;
    }
    sqlite3_result_double(c, NetFiyat(sqlite3_value_double(v[0]), sqlite3_value_double(v[2]), sqlite3_value_double(v[3]),
                                      sqlite3_value_double(v[4]), sqlite3_value_double(v[5])));
}
void fIndirimYazi(sqlite3_context *c, int, sqlite3_value **v)
{
    const QByteArray b = IndirimYazisi(sqlite3_value_double(v[0]), sqlite3_value_double(v[1]), sqlite3_value_double(v[2]),
                                       sqlite3_value_double(v[3]))
                             .toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because b is destroyed when the function
    // returns.
    sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}
void fAramaBicimi(sqlite3_context *c, int, sqlite3_value **v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v[0]));
    // A NULL argument is treated as an empty string.
    const QByteArray b = AramaBicimi(QString::fromUtf8(p ? p : "")).toUtf8();
    sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}
} // namespace

void SqlFonksiyonlariniKaydet(Vt &vt)
{
    // SQLITE_DETERMINISTIC tells SQLite the same arguments always give the same result, which lets
    // it reuse or fold calls.
    const int bayrak = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(vt.ham(), "netfiyat", 5, bayrak, nullptr, fNetFiyat, nullptr, nullptr);
    sqlite3_create_function(vt.ham(), "stoknet", 6, bayrak, nullptr, fStokNet, nullptr, nullptr);
    sqlite3_create_function(vt.ham(), "indirimyazi", 4, bayrak, nullptr, fIndirimYazi, nullptr, nullptr);
    sqlite3_create_function(vt.ham(), "aramabicimi", 1, bayrak, nullptr, fAramaBicimi, nullptr, nullptr);
}

Vt::~Vt()
{
    // Every cached statement is finalized before the connection is closed.
    for (auto &[sql, h] : m_komutlar)
        sqlite3_finalize(h.st);
    sqlite3_close_v2(m_db);
}

void Vt::calistir(const char *sql)
{
    char *msg = nullptr;
    // sqlite3_exec runs each semicolon-separated statement in turn and stops at the first failure;
    // its message is copied and then freed with sqlite3_free.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string m = msg ? msg : "?";
        sqlite3_free(msg);
        throw VtHatasi("SQL hatası: " + m);
    }
}

Komut Vt::hazirla(const char *sql)
{
    // try_emplace adds an empty entry only for a text not yet seen; yeni tells whether this call
    // must prepare it.
    auto [it, yeni] = m_komutlar.try_emplace(std::string(sql));
    Hazir &h = it->second;
    if (yeni) {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &h.st, nullptr) != SQLITE_OK) {
            // A failed prepare removes the entry, so the map never holds a null statement and a
            // later call tries again.
            m_komutlar.erase(it);
            hata(m_db, "SQL hazırlanamadı");
        }
    } else if (h.kullanimda) {
        // The cached statement is lent out already, so this caller gets its own statement, which
        // its Komut finalizes at the end.
        return Komut(m_db, sql);
    }
    h.kullanimda = true;
    // Pointers to unordered_map elements stay valid across later inserts, so the Komut can clear
    // this flag when it ends.
    return Komut(m_db, h.st, &h.kullanimda);
}
qint64 Vt::sonEklenen() const { return sqlite3_last_insert_rowid(m_db); }
int Vt::degisen() const { return sqlite3_changes(m_db); }

Komut::Komut(sqlite3 *db, const char *sql) : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
        hata(db, "SQL hazırlanamadı");
}

Komut::Komut(sqlite3 *db, sqlite3_stmt *st, bool *kullanimda) : m_db(db), m_st(st), m_kullanimda(kullanimda) {}

// An uncached statement is finalized; a cached one is reset, its bindings cleared and its flag
// released so the next hazirla of that text reuses it.
Komut::~Komut()
{
    if (!m_kullanimda) {
        sqlite3_finalize(m_st);
        return;
    }
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    *m_kullanimda = false;
}
Komut::Komut(Komut &&o) noexcept : m_db(o.m_db), m_st(o.m_st), m_kullanimda(o.m_kullanimda), m_sonraki(o.m_sonraki)
{
    // The source gives up the statement and flag, so only the moved-to Komut releases them; the
    // emptied source finalizes a null pointer, which SQLite ignores.
    o.m_st = nullptr;
    o.m_kullanimda = nullptr;
}

Komut &Komut::bagla(int i, qint64 v)
{
    // Each bind moves the ekle cursor past the given index, e.g. bagla(6, x) followed by ekle(y)
    // binds y to parameter 7.
    m_sonraki = i + 1;
    sqlite3_bind_int64(m_st, i, v);
    return *this;
}
Komut &Komut::bagla(int i, double v)
{
    m_sonraki = i + 1;
    sqlite3_bind_double(m_st, i, v);
    return *this;
}
Komut &Komut::bagla(int i, const QString &v)
{
    m_sonraki = i + 1;
    const QByteArray b = v.toUtf8();
    // The bytes are copied by SQLite because b is a local buffer.
    sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    return *this;
}
Komut &Komut::bagla(int i, const char *v)
{
    m_sonraki = i + 1;
    // Length -1 makes SQLite read up to the terminating NUL.
    sqlite3_bind_text(m_st, i, v, -1, SQLITE_TRANSIENT);
    return *this;
}
Komut &Komut::baglaBlob(int i, const QByteArray &v)
{
    m_sonraki = i + 1;
    sqlite3_bind_blob(m_st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
}
Komut &Komut::baglaNull(int i)
{
    m_sonraki = i + 1;
    sqlite3_bind_null(m_st, i);
    return *this;
}

bool Komut::adim()
{
    const int r = sqlite3_step(m_st);
    if (r == SQLITE_ROW)
        return true;
    if (r == SQLITE_DONE)
        return false;
    // Any result other than a row or the end, such as a busy time-out or a constraint failure,
    // throws with the connection's message.
    hata(m_db, "SQL çalıştırılamadı");
}

void Komut::calistir()
{
    while (adim()) {
    }
}

void Komut::sifirla()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    // After a reset the ekle cursor starts again at parameter 1.
    m_sonraki = 1;
}

int Komut::sutunSayisi() const { return sqlite3_column_count(m_st); }
bool Komut::bosMu(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
qint64 Komut::tam(int c) const { return sqlite3_column_int64(m_st, c); }
double Komut::reel(int c) const { return sqlite3_column_double(m_st, c); }
QString Komut::metin(int c) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
    // The length is read after the text, so it is the byte length of the UTF-8 form; a NULL column
    // gives a null QString.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_st, c)) : QString();
}
const char *Komut::metinHam(int c, int &uzunluk) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
    uzunluk = p ? sqlite3_column_bytes(m_st, c) : 0;
    // A NULL column gives an empty string of length 0 rather than a null pointer.
    return p ? p : "";
}
QByteArray Komut::blob(int c) const
{
    const void *p = sqlite3_column_blob(m_st, c);
    // A NULL or zero-length blob comes back as an empty QByteArray.
    return p ? QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(m_st, c)) : QByteArray();
}

// Only the first row is read; the statement stays where it is until the Komut ends and resets it.
qint64 Komut::tekTam() { return adim() ? tam(0) : 0; }
double Komut::tekReel() { return adim() ? reel(0) : 0.0; }
QString Komut::tekMetin() { return adim() ? metin(0) : QString(); }

// BEGIN IMMEDIATE takes the write lock at the start; if it fails the constructor throws and no
// rollback is attempted.
Islem::Islem(Vt &vt) : m_vt(vt) { m_vt.calistir("BEGIN IMMEDIATE"); }
Islem::~Islem()
{
    if (!m_bitti) {
        try {
            // Errors are swallowed because a destructor must not throw, for example while a
            // VtHatasi is already unwinding the stack.
            m_vt.calistir("ROLLBACK");
        } catch (...) {
        }
    }
}
void Islem::onayla()
{
    m_vt.calistir("COMMIT");
    // The flag is set only after COMMIT succeeds; a failed COMMIT throws and the destructor then
    // rolls back.
    m_bitti = true;
}

} // namespace dorvanto::appserver
