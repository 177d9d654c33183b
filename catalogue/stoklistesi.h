// The stock page: the search through `araedit` ("Ara", Enter, "Temizle"), the
// background search StokListesiGetir on a cloned connection, the stock grid `cxGrid1`
// with its columns, price block, layout rule, footer and menu, and the opening of a
// row in the add-to-basket or change dialog.
//
// The screen owns its search bar (the main window places it in its search row, with
// "Hızlı Sipariş" after "Temizle"), its
// grid and the stock table `stok`. It adds to the basket through the shared basket
// operations.
#pragma once

#include "app/sekmeekrani.h"
#include "catalogue/stokkolonlari.h"
#include "common/grid/gridcolumn.h"

#include <QString>

#include <memory>

class QLineEdit;
class QMenu;
class QToolButton;

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;
class SepetIslemleri;
class ServerConnection;
class TSonucBilgisi;

struct TableData;

// The background step of a search: clones `bagc`, opens the clone through the
// connection check without its message, calls StokAraGetir with `kod` and `bilgi`
// (consumed) and gives the packet, its float fields in the money format, in `hedef`.
// False when the connection cannot be opened, the call or the load fails, or the
// answer has no IND1 field. Touches no control; any thread.
bool StokListesiGetir(const ServerConnection &bagc, const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi,
                      TableData &hedef);

// The float fields of a loaded stock-type table (stock, new parts, campaign) get the
// money display format "#,###,##0.00". Any thread.
void ParaBicimiUygula(TableData &tablo);

// Frees the rows a load replaced (what ResultTable::assign swapped out) on a worker
// thread: tens of thousands of rows take tens of milliseconds to free.
void EskiSatirlariBirak(TableData &&eski);

// The grid column of one column of a stock-type grid (stock, new parts, campaign):
// its caption and weight, the icon cells of DURUM, RESIM, Y and K, the row count under
// OEM1, and whether it is shown at start and offered in the chooser for
// `musteriTipi` in the grid `izgara` (the customer-type rules of common/musteritipi.h).
// The stock grid's price block is a custom column of its own.
GridColumn StokGridKolonu(const StokKolonu &kolon, int musteriTipi, const QString &izgara, bool genis = true);

// The stock tab's captions.
inline constexpr const char *StokListesiBasligi = "Stok Listesi";
QString StokListesiSayiBasligi(int satirSayisi);   // "25=Stok Listesi"

class StokListesiSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    StokListesiSayfasi(Oturum &oturum, SepetIslemleri &sepet, QWidget *parent = nullptr);
    ~StokListesiSayfasi() override;

    // The search bar: the search icon, `araedit`, "Ara" (SpeedButton2) and "Temizle"
    // (SpeedButton1). It belongs to the screen; the main window puts it in its search row.
    QWidget *AramaCubugu() const { return m_aramaCubugu; }

    // The customer-type rules, once after login (common/musteritipi.h).
    void MusteriTipiUygula(int musteriTipi);

    bool araniyor() const { return m_araniyor; }
    bool genisDuzen() const { return m_genis; }

public slots:
    // Puts `metin` into the box as it stands and invokes the search, which (like Enter)
    // is ignored while a search runs (announcement and advertisement tags).
    void MetinleAra(const QString &metin);
    // The search box gets the focus with its text selected.
    void AramaKutusunuOdakla();

signals:
    // The completion step of a search has run (after the caption and any message).
    void aramaBitti(bool basarili);
    // Menu entries that open windows of other screens: "Sipariş Bakiyeleriniz" and
    // "Siparişleri Göster" (with the focused row's STOK_STOKNO).
    void siparisBakiyeleriIstendi();
    void siparisleriGosterIstendi(int stokno);
    // "Hızlı Sipariş" beside "Temizle": the quick-order window is to be opened.
    void hizliSiparisIstendi();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Kur();
    void MenuKur();
    // Enter / "Ara": starts a search of the box's text; ignored while the box is disabled.
    void SpeedButton2Click();
    // "Temizle": ignored while the box is disabled.
    void SpeedButton1Click();
    // Double click / "Sepete Ekle" on the focused row.
    void cxGrid1DBTableView1DblClick();
    // The layout rule, run on every resize of the grid while the box is enabled. Called
    // during a search it does nothing but remember the call: the completion step then
    // runs it once. A search alone leaves the columns as they are.
    void StokKolonlariAyarla();
    // After a customer change: empty list, caption "0=Stok Listesi", tab to front, box focused.
    void CariDegisti();
    void AramayaBasla();
    void AramaBitti(bool basarili);

    Oturum &m_oturum;
    SepetIslemleri &m_sepet;
    ResultTable *stok;
    QWidget *m_aramaCubugu = nullptr;
    QLineEdit *araedit = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton3 = nullptr;   // "Hızlı Sipariş"
    DataGrid *cxGrid1 = nullptr;
    QMenu *popstok = nullptr;
    int m_musteriTipi = 0;
    bool m_genis = true;
    bool m_araniyor = false;
    bool m_duzenBekliyor = false;   // a resize came during the running search
};

} // namespace dorvanto
