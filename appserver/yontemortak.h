// What the handlers of the server methods share: the answer envelopes, table answers
// declared once as columns with their SQL, and the rules used by more than one
// domain. Each domain file hands its part of the method table to yontemler.cpp.
#pragma once

#include "appserver/jsonyazici.h"
#include "appserver/veritabani.h"
#include "appserver/yontemler.h"

#include "server/transfernesneleri.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

namespace dorvanto::appserver {

// ---- answers ----------------------------------------------------------------------

inline QByteArray tek(qint64 v) { return Sonuc().tam(v).govde(); }
inline QByteArray tekMetin(const QString &v) { return Sonuc().metin(v).govde(); }
inline QByteArray tekMantik(bool v) { return Sonuc().mantik(v).govde(); }
inline QByteArray bosNesne() { return Sonuc().ham("null").govde(); }

// [size, stream]; under the truncate fault the stream is shorter than announced.
QByteArray akisCevabi(Baglam &b, const QByteArray &veri);

template <typename T> QByteArray nesneCevabi(const T &n)
{
    QByteArray c;
    n.JsonYaz(c, 1);
    return Sonuc().ham(c).govde();
}

// ---- table answers ------------------------------------------------------------------

// One column of a table answer: its name and kind on the wire, the SQL expression
// that fills it and, for texts, the size the answer announces. A column may instead be
// computed by the writer (`hesap`, ifade nullptr) from the numbers of earlier columns
// of its row and the context the answer is given: once per row, where SQL would
// evaluate an expression again for every reference to it.
struct Kolon {
    const char *ad;
    Tur tur;
    const char *ifade;
    int boy = 0;
    HucreHesabi hesap = nullptr;
};

using Kolonlar = std::vector<Kolon>;

// The lists one after the other.
Kolonlar birlestir(std::initializer_list<Kolonlar> parcalar);

// The columns an order's row shares between the order list and the received-orders
// report, KUR to CARIADI, over `sp` (order), `kt` (cargo type), `t` (delivery) and `c`
// (customer).
Kolonlar SiparisKunyesi();

// A table answer: the SELECT list and the answer's columns both come from one
// Kolonlar, so they cannot drift apart. The statement is `on` + "SELECT <list> " +
// `kaynak`: `on` carries a WITH clause, `kaynak` the FROM, WHERE and ORDER BY.
class TabloSorgusu {
public:
    TabloSorgusu(const Kolonlar &kolonlar, const std::string &kaynak, const std::string &on = {});

    Komut hazirla(Vt &vt) const { return vt.hazirla(m_sql.c_str()); }
    // Every row of the prepared and bound statement as the {"result": [table]} answer;
    // `baglam` goes to the computed columns.
    QByteArray cevap(Komut &k, const void *baglam = nullptr) const;
    // The position of a column in the list, or -1.
    static int sira(const Kolonlar &kolonlar, const char *ad);
    // Binds the values to ?1, ?2, ... in order, then answers as cevap().
    template <typename... T> QByteArray cevapla(Vt &vt, const T &...degerler) const
    {
        Komut k = hazirla(vt);
        int i = 0;
        (k.bagla(++i, degerler), ...);
        return cevap(k);
    }
    const std::string &sql() const { return m_sql; }

private:
    Sutunlar m_sutunlar;
    std::string m_sql;
    mutable std::atomic<qsizetype> m_sonBoy{0};
};

// Runs one change statement in a transaction of its own, binding the values to ?1, ?2,
// ... in order; answers the number of rows it changed.
template <typename... T> int degistir(Vt &vt, const char *sql, const T &...degerler)
{
    Islem is(vt);
    Komut k = vt.hazirla(sql);
    int i = 0;
    (k.bagla(++i, degerler), ...);
    k.calistir();
    const int n = vt.degisen();
    is.onayla();
    return n;
}

// ---- shared rules -----------------------------------------------------------------------

// Customers the record may act for: type 2 all, type 1 those of its representative,
// otherwise only its own customer. ?1 type, ?2 representative, ?3 customer, over the
// customer table as `c`; gorunurBagla binds them from the record.
inline constexpr const char *GorunurCari = " (?1 = 2 OR (?1 = 1 AND c.saticino = ?2 AND ?2 > 0) OR c.carino = ?3) ";
void gorunurBagla(Komut &k, const TSonucBilgisi &b);

// A discount rate in percent.
inline bool oranGecerli(double v) { return v >= 0 && v <= 100; }

// ---- the domains' parts of the method table ---------------------------------------------

std::vector<Yontem> KatalogYontemleri();   // stock lists, pictures, announcements, ticker, badges
std::vector<Yontem> SiparisYontemleri();   // basket, order, previous orders, balances, movements, cargo
std::vector<Yontem> HesapYontemleri();     // login record, statement, documents, customers, payment
std::vector<Yontem> RaporYontemleri();     // reports
std::vector<Yontem> IstekYontemleri();     // mails, registration requests, customer master data

} // namespace dorvanto::appserver
