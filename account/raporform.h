// Reports for users who act for many dealers (customer types 1 and 2):
//  - Traporform, "Raporlar": for a date range, the orders taken ("Alınan Siparişler",
//    grouped by sales representative with group footers) and the stock items sold
//    ("Satılan Stoklar"), as the server computes them, with "Excel Kaydet";
//  - the three customer PDF reports of the customer list's popup menu (RaporGetir),
//    asked for with the date dialog Ttarihsec and saved and opened by PdfKaydetAc.
#pragma once

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

class QDateEdit;
class QLabel;
class QTabWidget;

namespace dorvanto {

class DataGrid;
class ResultTable;
class ServerConnection;
class TSonucBilgisi;

// A date as the server takes it: the whole day as days since 30 December 1899.
double GunSayisi(const QDate &gun);

class Traporform : public QDialog {
    Q_OBJECT
public:
    // `bag`: a clone of the main connection made for this window; `sbilgi`: the
    // logged-in record (every call sends a copy of it).
    Traporform(std::unique_ptr<ServerConnection> bag, const TSonucBilgisi &sbilgi, QWidget *sahip = nullptr);
    ~Traporform() override;

private:
    void GosterClick();     // "Göster": loads the active tab's table
    void ExcelKaydetClick();
    bool Yukle(ResultTable &tablo, DataGrid *grid, bool siparisler);

    std::unique_ptr<ServerConnection> bag;
    const TSonucBilgisi &sbilgi;
    QDateEdit *tarih1;
    QDateEdit *tarih2;
    QTabWidget *sayfalar;
    ResultTable *siparis;
    ResultTable *stok;
    DataGrid *gridSiparis;
    DataGrid *gridStok;
};

// "Tarih Seç": one or two dates, both starting today; "Seç" accepts.
class Ttarihsec : public QDialog {
    Q_OBJECT
public:
    explicit Ttarihsec(bool ikiTarih, QWidget *sahip = nullptr);
    QDate Tarih1() const;
    QDate Tarih2() const;

private:
    QDateEdit *m_tarih1;
    QDateEdit *m_tarih2;
};

// The customer reports of the customer list's popup menu.
enum class CariRaporu {
    CariOzeti,         // "Cari Özeti Göster": report 6 for the row's customer, one date
    AlisSatis,         // "Cari Alış Satış Tablosu (Satıcılı)": report 7 for the row's customer, two dates
    TopluAlacakVadeleri,  // "Cari Toplu Alacak Vadeleri": report 6 for every customer of the user, one date
};

// What a report sends to RaporGetir and the file it is saved as ("rapor" + raporno + carino).
struct RaporIstegi {
    int raporno = 0;
    int carino = 0;
    QString saticiadi;
    bool ikiTarih = false;
};
// The request of a report for the focused row (its CARINO and SATICISI); no value when
// the report needs a row and there is none, or its CARINO is not above 0.
std::optional<RaporIstegi> RaporIstegiOlustur(CariRaporu rapor, const TSonucBilgisi &bilgi, int satirCarino,
                                              const QString &satirSaticisi, bool satirVar);

// Runs a customer report: date dialog, download over `bag`, the viewer. Nothing happens
// without a usable row (where one is needed) or when the dialog is cancelled.
void CariRaporuAc(QWidget *sahip, ServerConnection &bag, const TSonucBilgisi &bilgi, CariRaporu rapor,
                  const ResultTable &cariler, int satir);

} // namespace dorvanto
