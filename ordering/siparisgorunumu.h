// What the order windows share: the columns of the order-line grids (an order's
// detail, the open balances, the order movements), the lower panel with the order's
// data, the two memos and the totals, and the status legend.
#pragma once

#include "common/grid/gridcolumn.h"
#include "ordering/sepethesap.h"

#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace dorvanto {

class DataGrid;
class TSiparisDipAyrinti;

// Which grid of order lines.
enum class SatirIzgarasi {
    Ayrinti,   // Tayrinti_siparis: the order's lines
    Bakiye,    // Tbakiyesiparisler: the open balances
    Hareket,   // Ttumsiparisler: the order movements
};

// The columns in their order: the ones shown at start as the window lists them, then
// the basket's other fields hidden (offered in the chooser as in the basket), then the
// order-only fields. The customer-type columns (İlk Fiyat, Eldeki, the order counts)
// start hidden and not offered; common/musteritipi.h opens them.
std::vector<GridColumn> SiparisSatirKolonlari(SatirIzgarasi izgara);

// The width rule of the order-line grids: every visible column gets weight x unit of
// the grid's width (common/grid), and a column whose content needs more gets that much
// (the grid then scrolls sideways) so that no amount is cut. With every weighted column
// hidden the widths stay as they are.
void SiparisKolonGenislikleri(DataGrid &grid);

// The lower part of the detail and balance windows: group "Sipariş Bilgileri" with the
// value labels _sipdurun, _teslimcinsi, _kargocinsi, _kargo, _veren (plain text: an
// "&" is printed as it is), the memos "Mesajınız:" _sizin and "Siparişi Alanın Notu:"
// _bizim, and group "Tutar" with aratoplaml, indiriml, nettutarl, vergil, geneltoplaml.
// The window adds its buttons to dugmeAlani().
class SiparisAltPaneli : public QWidget {
    Q_OBJECT
public:
    explicit SiparisAltPaneli(QWidget *parent = nullptr);

    // The order's data; `saticiNotu`: the seller note is appended to _bizim (the
    // detail window does, the balance window does not).
    void DipYaz(const TSiparisDipAyrinti &dip, bool saticiNotu);
    void ToplamYaz(const SepetToplamMetinleri &m);
    QWidget *dugmeAlani() const { return m_dugmeler; }

private:
    QLabel *_sipdurun, *_teslimcinsi, *_kargocinsi, *_kargo, *_veren;
    QPlainTextEdit *_sizin, *_bizim;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;
    QWidget *m_dugmeler;
};

// The status legend: "Durum Açıklaması:    " and the six icon-and-label pairs.
QWidget *DurumAciklamasiKur(QWidget *ebeveyn);

} // namespace dorvanto
