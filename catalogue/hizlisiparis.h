// The quick order: a list of part codes and quantities pasted from a spreadsheet or
// read from a file (.csv/.txt/.xlsx), each code looked up with the stock search and
// matched exactly against the part's codes, then added to the basket with the same
// arguments the add-to-basket dialog gives SepetEkle2.
//
// No widgets here: the input forms, the file readers, the exact match, and the list
// of lines with their states that the window shows.
#pragma once

#include "server/tablodata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace dorvanto {

class ResultTable;

// ---- input ------------------------------------------------------------------------

// One line of the input as the dealer gave it.
struct HizliGirdi {
    int satirNo = 0;        // 1-based line (or sheet row) of the input
    QString kod;            // the code as typed (surrounding spaces and quotes removed)
    QString miktarMetni;    // the quantity as typed; empty for a code alone
    int miktar = 0;         // the quantity when miktarGecerli
    bool miktarGecerli = false;
};

// Reads a quantity text: empty means 1; otherwise a positive whole number of digits
// only (the add-to-basket dialog's rule). "12,5", "1.000", "abc" and "0" are refused
// and never turned into another number.
bool HizliMiktarOku(const QString &metin, int &miktar);

// The fields of one line: tab-separated when it holds a tab; ';'-separated when it
// holds a ';'; ','-separated when its comma fields hold no inner space; else
// whitespace-separated. Quoted fields ("a;b", "" for a quote) are read as CSV. In a
// ','-separated line whose second and third fields are digits only, "3,5" is one
// decimal quantity (refused later), not a quantity 3 and a third column.
QStringList HizliSatirAlanlari(const QString &satir);

// The lines of a pasted or read text. Blank lines are skipped; a first line whose two
// fields are both present and hold no digit ("Parça Kodu<TAB>Adet") is a header and is
// skipped. A line with an empty code is skipped.
QVector<HizliGirdi> HizliMetniAyir(const QString &metin);

// The lines of a table of cells (the first two columns of a sheet), same rules; a
// line's number is its row in the table.
QVector<HizliGirdi> HizliHucreleriAyir(const QVector<QStringList> &satirlar);

// A text file's bytes as text: UTF-8 (with or without BOM) when the bytes are valid
// UTF-8, else Windows-1254 (Turkish).
QString HizliMetinCoz(const QByteArray &ham);

// The first two columns of the first sheet of an .xlsx file (shared strings, inline
// strings, numbers; a whole number without a fraction part), sheet row n at index
// n − 1 (empty rows kept as two empty cells, none after the last filled row). False
// with `hata` set when the file cannot be read as a workbook.
bool XlsxIlkIkiSutun(const QString &yol, QVector<QStringList> &satirlar, QString &hata);
// The same over the bytes of a workbook held in memory.
bool XlsxIlkIkiSutunVeri(const QByteArray &veri, QVector<QStringList> &satirlar, QString &hata);

// Reads a .csv/.txt/.xlsx file (by its extension) into lines. False with `hata` set.
bool HizliDosyaOku(const QString &yol, QVector<HizliGirdi> &girdiler, QString &hata);

// ---- matching ---------------------------------------------------------------------

// The text the stock search receives for a typed code: the search box's folding.
QString HizliAramaMetni(const QString &kod);

// The code fields an exact match compares.
const QStringList &HizliKodAlanlari();   // BARKOD, FINISHKOD, URETICIKODU, OEMNO, OEM1–OEM4

// The rows of a stock answer whose code fields hold `kod` exactly after the search
// folding (each field folded the same way; surrounding spaces ignored), one row per
// part (STOK_STOKNO), in the answer's order.
QVector<int> HizliEslesenSatirlar(const TableData &stok, const QString &kod);

// ---- the lines of the window ------------------------------------------------------

enum class HizliDurum {
    Bekliyor,       // not looked up yet
    Bulundu,        // exactly one part
    BirdenFazla,    // several parts: the dealer picks one
    Bulunamadi,     // no part
    HataliMiktar,   // the quantity is not a positive whole number
    AramaHatasi,    // the lookup failed
    Eklendi,        // in the basket
    EklenemeDi,     // the add failed (reason in `neden`)
};

QString HizliDurumMetni(HizliDurum d);

struct HizliSatir {
    HizliGirdi girdi;
    HizliDurum durum = HizliDurum::Bekliyor;
    // The matching rows of the code's stock answer (shared by lines of the same code)
    // and the chosen one (-1: none chosen yet).
    std::shared_ptr<ResultTable> stok;
    QVector<int> adaylar;
    int secilen = -1;
    QString neden;          // why the add failed
};

// The stock row a line stands for, or -1.
int HizliSeciliSatir(const HizliSatir &s);

// Sets a line's state from its stock answer (null: the lookup failed).
void HizliSonucuUygula(HizliSatir &s, std::shared_ptr<ResultTable> stok);

// The preview table's columns: SATIR, KOD, MIKTAR, ADI, MARKA, DURUM (availability),
// NETFIYAT, KDVDAHIL, TUTAR, SONUC (state text), NEDEN.
void HizliTabloKur(ResultTable &tablo);
// Writes the lines into the preview table (rows in the order of `satirlar`). Net and
// tax-inclusive prices are those of the add-to-basket dialog's presentation for the
// customer type; the line total is SatirToplami(quantity, tax-inclusive price).
void HizliTabloDoldur(ResultTable &tablo, const QVector<HizliSatir> &satirlar, int musteriTipi);
// Rewrites row `r` of the preview table from line `s` (only the values that changed).
void HizliTabloSatiriYaz(ResultTable &tablo, int r, const HizliSatir &s, int musteriTipi);

} // namespace dorvanto
