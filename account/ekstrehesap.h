// The rules of the account statement and its documents, without widgets: the running
// balance with its debit/credit mark, the kind of document behind a statement row, the
// names of downloaded documents, and what the balance chart draws.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

namespace dorvanto {

class ResultTable;

// One step of the running balance: the previous balance plus the row's difference
// (debit minus credit, taken first), rounded to two decimals like every amount the
// client computes, so a settled account comes out as exactly 0.
double BakiyeAdimi(double onceki, double borc, double alacak);

// The mark of a balance: "B" above 0 (debit side), "A" below 0 (credit side), " " at 0.
QString BakiyeIsareti(double bakiye);

struct BakiyeSatiri {
    double bakiye = 0;
    QString d;
};

struct Hareket {
    double borc = 0;
    double alacak = 0;
};

// The running balance over the movements in their order, from 0.
QVector<BakiyeSatiri> YuruyenBakiye(const QVector<Hareket> &hareketler);

// The balance pass over the statement table (EkstreBakiyeHesapla): every row's BAKIYE
// and D rewritten in table order, the bound views refreshed once at the end, the cursor
// on the first row. Throws TableError when BORC, ALACAK, BAKIYE or D is missing.
void EkstreBakiyeHesapla(ResultTable &ekstre);

// The document behind a statement row, by its TURADI (case-sensitive): exactly
// "Tahsilat" or "Tediye" is a collection, any other text holding "Fatura" an invoice.
enum class EvrakTuru { Yok, Fatura, Tahsilat };
EvrakTuru EvrakTuruBul(const QString &turadi);

// The file a document download writes: `klasor`/`kok``numara`.pdf
// ("sanalposodeme7001.pdf", "rapor156.pdf").
QString BelgeDosyaYolu(const QString &klasor, const QString &kok, qint64 numara);

// The money figure of the overdue warning ("Vadesi 12 gün geçmiş 1.234,56 TL ..."):
// the first amount written before "TL", in Turkish or English separators. No value
// when the text holds none.
std::optional<double> UyariTutari(const QString &metin);

// One point of the balance chart: the balance at the end of a day of the statement.
struct GrafikNoktasi {
    QDate tarih;
    double bakiye = 0;
};
// The statement's running balance per day (the last row of each day wins), in the
// table's order. Reads TARIH and BAKIYE; rows without a date are skipped.
QVector<GrafikNoktasi> BakiyeGrafigiNoktalari(const ResultTable &ekstre);

} // namespace dorvanto
