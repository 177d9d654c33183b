// Writing the answers of the server methods as JSON text (protocol.md): values,
// tables ({"columns": [...], "rows": [...]}) straight from a statement, and the
// {"result": [...]} envelope. Text is produced directly into one buffer, so a
// 50,000-row table costs one pass over the statement and no copy.
#pragma once

#include "appserver/veritabani.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

namespace dorvanto::appserver {

// Appends to a QByteArray through a plain pointer, growing it in large steps; the
// array's size is set to what was written when the writer ends. Nothing else may
// change the array meanwhile.
class JsonYazici {
public:
    explicit JsonYazici(QByteArray &c);
    ~JsonYazici();
    JsonYazici(const JsonYazici &) = delete;
    JsonYazici &operator=(const JsonYazici &) = delete;

    void karakter(char ch) { *yer(1) = ch; ++m_boy; }
    void ham(const char *p, size_t n);
    template <size_t N> void ham(const char (&s)[N]) { ham(s, N - 1); }
    void metin(const char *utf8, size_t n);  // quoted and escaped
    void tam(qint64 v);
    void reel(double v);  // never NaN or infinity: those become 0

private:
    char *yer(size_t n)
    {
        if (m_kap - m_boy < n)
            buyut(n);
        return m_p + m_boy;
    }
    void buyut(size_t n);
    QByteArray &m_c;
    char *m_p;
    size_t m_boy, m_kap;
};

void jsonMetinYaz(QByteArray &c, const char *utf8, qsizetype n);
void jsonMetinYaz(QByteArray &c, const QString &s);
void jsonReelYaz(QByteArray &c, double v);  // never NaN or infinity: those become 0
void jsonTamYaz(QByteArray &c, qint64 v);

enum class Tur { Metin, Memo, Tam, Tam64, Reel, Para, Mantik, Tarih, TarihSaat, Blob };

class JsonYazici;

// A cell computed from the numbers of earlier cells of its row (satir[i]: the number in
// column i, of numeric columns) and the answer's context, written by the function.
using HucreHesabi = void (*)(JsonYazici &y, const double *satir, const void *baglam);

struct Sutun {
    const char *ad;
    Tur tur;
    int boy = 0;  // maximum length of a text column; 0 = not given
    HucreHesabi hesap = nullptr;  // set: the cell is computed, the statement's cell unread
};

using Sutunlar = std::vector<Sutun>;

// Writes {"columns": [...], "rows": [...]} with every row of the statement into `c`;
// statement column i fills table column i, or is computed (Sutun::hesap, with
// `baglam`). Answers the number of rows.
int TabloYaz(QByteArray &c, const Sutunlar &sutunlar, Komut &k, const void *baglam = nullptr);

// A table answer. Cells are appended row by row in column order.
class Tablo {
public:
    explicit Tablo(Sutunlar sutunlar);

    const Sutunlar &sutunlar() const { return m_sutunlar; }
    // Appends every row of the statement; statement column i fills table column i.
    int doldur(Komut &k);
    void satirBasi();
    void tam(qint64 v);
    void reel(double v);
    void metin(const QString &v);
    void bos();
    void satirSonu();
    int satirSayisi() const { return m_satir; }
    // The finished JSON text of the table.
    QByteArray json() const;

private:
    void ayirac();
    Sutunlar m_sutunlar;
    QByteArray m_satirlar;
    int m_satir = 0;
    int m_hucre = 0;
};

// Builds {"result": [...]} from the out-parameters and the return value.
class Sonuc {
public:
    Sonuc &tam(qint64 v);
    Sonuc &reel(double v);
    Sonuc &mantik(bool v);
    Sonuc &metin(const QString &v);
    Sonuc &ham(const QByteArray &json);  // an already written JSON value (object, table, null)
    Sonuc &akis(const QByteArray &bytes);  // base64 string
    QByteArray govde() const;
    int degerSayisi() const { return m_sayi; }

private:
    void ayirac();
    QByteArray m_c;
    int m_sayi = 0;
};

QByteArray hataGovdesi(const QString &mesaj);

} // namespace dorvanto::appserver
