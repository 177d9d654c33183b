/*
 * Builds the pieces the order-line windows share: the column list of the three order-line grids,
 * the width rule applied to those grids, the lower panel with an order's data, memos and totals,
 * and the status legend. SiparisSatirKolonlari feeds DataGrid::setColumns, and
 * SiparisKolonGenislikleri is run again whenever the grid is resized or new rows arrive. The
 * owning window creates a SiparisAltPaneli, puts its buttons into dugmeAlani(), and refills the
 * panel with DipYaz and ToplamYaz after each load. Both fill methods overwrite every label they
 * touch, so a panel can be reused for another order without clearing it first.
 */
#include "ordering/siparisgorunumu.h"

#include "common/grid/datagrid.h"
#include "common/grid/gridsimgeleri.h"
#include "common/yardimci.h"
#include "ordering/siparisislemleri.h"
#include "server/transfernesneleri.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace dorvanto {

// The visible part comes first, in the window's order, and the hidden fields follow it. Each key
// is added exactly once per grid kind. ILKFIYAT goes right after BIRIMFIYAT for Bakiye and after
// DURUM for the other two. INDIRIMORANI1 is a visible column after TUTAR for Hareket, and a
// hidden, not-offered column just before the basket fields otherwise.
std::vector<GridColumn> SiparisSatirKolonlari(SatirIzgarasi izgara)
{
    using C = GridColumn;
    const bool bakiye = izgara == SatirIzgarasi::Bakiye;
    const bool hareket = izgara == SatirIzgarasi::Hareket;
    std::vector<C> k = {
        C("VERILISTARIHI", "Sipariş Tarihi", 1).countInFooter(),
        C("BARKOD", "Barkod", 2),
        C("FINISHKOD", "FinishKod", 2),
        C("OEMNO", "OEMNo", 2),
        C("STOKADI", "Stok Açıklama", 3),
        C("MIKTAR", "Miktar", 1).sumInFooter(),
        C("BIRIMFIYAT", "Birim Fiyat", 1),
    };
    if (bakiye)
        k.push_back(C("ILKFIYAT", "İlk Fiyat", 1).hidden().notOffered());
    k.push_back(C("TUTAR", "Tutar", 1));
    // the movements show the first discount rate, the others the discount text
    if (hareket)
        k.push_back(C("INDIRIMORANI1", "İn.Oranı%", 1));
    else
        k.push_back(C("INDIRIMYAZI", "İn.Oranı%", 2).align(Qt::AlignCenter));
    // Each column is copied into the list, so the temporary initializer list is never modified.
    for (C c : {C("NETBIRIMFIYAT", "Net Fiyat", 1), C("KDV", "", 1), C("VERGITUTARI", "Vergi Tutarı", 1),
                C("NETTUTAR", "Net Tutar", 1), C("VEREN", "Veren", 1), C("TESLIMEDILEN", "Teslim Edilen", 1),
                C("KALAN", "Kalan Bakiye", 1).sumInFooter()})
        k.push_back(c);
    // The status column is built for all three grids so its position stays fixed, but it starts
    // hidden only in the detail grid.
    C durum = C("DURUM", "Durum", 1).status();
    if (izgara == SatirIzgarasi::Ayrinti)
        durum.hidden();
    k.push_back(durum);
    if (!bakiye)
        k.push_back(C("ILKFIYAT", "İlk Fiyat", 1).hidden().notOffered());
    // customer-type columns
    for (C c : {C("ELDEKI", "Eldeki", 1), C("ALINANSIPARIS", "", 1), C("VERILENSIPARIS", "", 1)})
        k.push_back(c.hidden().notOffered());
    // the basket's other fields
    const std::vector<C> diger = {
        C("SIRANO", "", 0).notOffered(),      C("SIPARISNO", "Sipariş No", 0), C("CARINO", "", 0).notOffered(),
        C("TARIH", "Tarih", 1),               C("AKTAR", "", 0).notOffered(),  C("STOKNO", "", 0).notOffered(),
        C("INDIRIMORANI2", "", 1).notOffered(), C("INDIRIMORANI3", "", 1).notOffered(),
        C("INDIRIMTUTAR", "İndirim Tutar", 1).notOffered(), C("KUR", "Kur", 1),
        C("KURTL", "", 1).notOffered(),       C("VERENIDNO", "", 1).notOffered(), C("SAAT", "Saat", 1),
        C("TESLIMID", "", 1).notOffered(),    C("KARGOID", "", 1).notOffered(), C("ACIKLAMA", "Açıklama", 1),
        C("IDNO", "", 1).notOffered(),        C("VERENSIRANO", "", 1).notOffered(),
        C("CARIKOD", "Cari Kod", 1).notOffered(), C("CARIADI", "Cari Adı", 1).notOffered(),
        C("OEM1", "", 1),                     C("OEM2", "", 1), C("OEM3", "", 1), C("OEM4", "", 1),
        C("STOK_STOKNO", "", 1).notOffered(), C("URETICIKODU", "", 1).notOffered(),
        C("DIGERADI", "", 1),                 C("DPKOD", "", 1), C("MARKA", "Marka", 1), C("MODEL", "Model", 1),
        C("ANAGRUP", "Ana Grup", 1),          C("OZELKOD", "Özel Kod", 1), C("PKOD", "", 1),
        C("INDIRIMORANI4", "", 0),
        C("TESLIM", "Teslim", 1),             C("KARGO", "Kargo", 1), C("STOKHAR_NO", "", 1).notOffered(),
    };
    if (!hareket)
        k.push_back(C("INDIRIMORANI1", "İndirim Oranı %", 1).hidden().notOffered());
    // Every basket field starts hidden. Those without notOffered() can still be brought back from
    // the column chooser.
    for (C c : diger)
        k.push_back(c.hidden());
    return k;
}

// Each visible column ends at the larger of its weighted width and its best-fit width. For
// example, a weighted width of 120 with content needing 180 stays at 180, while content needing 60
// is set back to 120.
void SiparisKolonGenislikleri(DataGrid &grid)
{
    // Only visible columns count. If every visible column has weight 0 (several basket fields do),
    // there is nothing to share and the current widths are kept.
    int agirlik = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.isColumnVisible(grid.column(c).key()))
            agirlik += grid.column(c).weight;
    if (agirlik == 0)
        return;
    // The begin/end pair brackets the two width passes, so the grid does not redraw between them.
    grid.beginUpdate();
    grid.applyWeights();
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString k = grid.column(c).key();
        if (!grid.isColumnVisible(k))
            continue;
        // The weighted width is saved before bestFitColumn overwrites it, so it can be restored
        // when the content is narrower.
        const int agirlikli = grid.columnWidth(k);
        grid.bestFitColumn(c);
        if (grid.columnWidth(k) < agirlikli)
            grid.setColumnWidth(k, agirlikli);
    }
    grid.endUpdate();
}

namespace {

// Creates a read-only value label. The object name lets the label be found by name, and mouse
// selection lets the user copy the value.
QLabel *DegerEtiketi(const char *ad, QWidget *ebeveyn, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(ebeveyn);
    l->setObjectName(QLatin1String(ad));
    // no accelerator processing, no rich text: a value is printed as it is
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(hiza);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Creates a memo the user can read and select but not edit. The caption doubles as its accessible
// name, because the group box title is not attached to the editor itself.
QPlainTextEdit *Not(const char *ad, const QString &baslik, QWidget *ebeveyn)
{
    auto *m = new QPlainTextEdit(ebeveyn);
    m->setObjectName(QLatin1String(ad));
    m->setReadOnly(true);
    m->setAccessibleName(baslik);
    return m;
}

} // namespace

// Lays out left to right: the info group with stretch 3, two memo groups with stretch 3 each, the
// totals with stretch 2, and the button area with no stretch. The button area therefore keeps only
// the width its buttons ask for.
SiparisAltPaneli::SiparisAltPaneli(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("altpanel"));
    auto *duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);

    auto *bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgi->setObjectName(QStringLiteral("siparisbilgileri"));
    auto *form = new QFormLayout(bilgi);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    _sipdurun = DegerEtiketi("_sipdurun", bilgi);
    _teslimcinsi = DegerEtiketi("_teslimcinsi", bilgi);
    _kargocinsi = DegerEtiketi("_kargocinsi", bilgi);
    _kargo = DegerEtiketi("_kargo", bilgi);
    _veren = DegerEtiketi("_veren", bilgi);
    form->addRow(QStringLiteral("Sipariş Durumu:"), _sipdurun);
    form->addRow(QStringLiteral("Teslim Cinsi:"), _teslimcinsi);
    form->addRow(QStringLiteral("Kargo Cinsi:"), _kargocinsi);
    form->addRow(QStringLiteral("Kargo:"), _kargo);
    form->addRow(QStringLiteral("Veren:"), _veren);
    // room for its captions and values; on a narrow window the notes give way first
    bilgi->setMinimumWidth(280);
    duzen->addWidget(bilgi, 3);

    // Captures the layout by reference and writes the new memo through the member-pointer
    // reference, so _sizin and _bizim are set by these two calls.
    auto notGrubu = [&](const QString &baslik, const char *ad, QPlainTextEdit *&memo) {
        auto *g = new QGroupBox(baslik, this);
        auto *l = new QVBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 4);
        memo = Not(ad, baslik, g);
        l->addWidget(memo);
        duzen->addWidget(g, 3);
    };
    notGrubu(QStringLiteral("Mesajınız:"), "_sizin", _sizin);
    notGrubu(QStringLiteral("Siparişi Alanın Notu:"), "_bizim", _bizim);

    auto *tutar = new QGroupBox(QStringLiteral("Tutar"), this);
    tutar->setObjectName(QStringLiteral("tutargrubu"));
    auto *tf = new QFormLayout(tutar);
    tf->setContentsMargins(6, 4, 6, 4);
    tf->setVerticalSpacing(2);
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    aratoplaml = DegerEtiketi("aratoplaml", tutar, sag);
    indiriml = DegerEtiketi("indiriml", tutar, sag);
    nettutarl = DegerEtiketi("nettutarl", tutar, sag);
    vergil = DegerEtiketi("vergil", tutar, sag);
    geneltoplaml = DegerEtiketi("geneltoplaml", tutar, sag);
    tf->addRow(QStringLiteral("Toplam:"), aratoplaml);
    tf->addRow(QStringLiteral("İndirim Toplam:"), indiriml);
    tf->addRow(QStringLiteral("Ara Toplam:"), nettutarl);
    tf->addRow(QStringLiteral("Vergi:"), vergil);
    // The caption is a separate label rather than a row text, so that it can share the bold font
    // with the grand-total value.
    auto *genelBaslik = new QLabel(QStringLiteral("Genel Toplam:"), tutar);
    QFont kalin = genelBaslik->font();
    kalin.setBold(true);
    genelBaslik->setFont(kalin);
    geneltoplaml->setFont(kalin);
    tf->addRow(genelBaslik, geneltoplaml);
    tutar->setMinimumWidth(220);
    duzen->addWidget(tutar, 2);

    m_dugmeler = new QWidget(this);
    m_dugmeler->setObjectName(QStringLiteral("dugmeler"));
    auto *dl = new QVBoxLayout(m_dugmeler);
    dl->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_dugmeler);

    // Fills the totals with the texts for an empty basket, so the labels are not blank before the
    // first ToplamYaz.
    ToplamYaz(SiparisToplamMetni({}));
}

// When `saticiNotu` is false, only BizimMesaj reaches _bizim, and the seller note is not shown at
// all.
void SiparisAltPaneli::DipYaz(const TSiparisDipAyrinti &dip, bool saticiNotu)
{
    _sipdurun->setText(dip.Durumu());
    _teslimcinsi->setText(dip.TeslimCinsi());
    _kargocinsi->setText(dip.KargoCinsi());
    _kargo->setText(dip.Kargo());
    _veren->setText(dip.Veren());
    _sizin->setPlainText(dip.SizinMesaj());
    _bizim->setPlainText(saticiNotu ? AlaninNotuMetni(dip) : dip.BizimMesaj());
}

void SiparisAltPaneli::ToplamYaz(const SepetToplamMetinleri &m)
{
    aratoplaml->setText(m.toplam);
    indiriml->setText(m.indirim);
    nettutarl->setText(m.net);
    vergil->setText(m.vergi);
    geneltoplaml->setText(m.genel);
}

// Creates a fixed-height strip for the status legend. The entries are listed in display order, and
// the status code is used both for the icon and for each icon's object name.
QWidget *DurumAciklamasiKur(QWidget *ebeveyn)
{
    auto *durum = new QWidget(ebeveyn);
    durum->setObjectName(QStringLiteral("durumpanel"));
    durum->setFixedHeight(27);
    auto *d = new QHBoxLayout(durum);
    d->setContentsMargins(6, 0, 6, 0);
    d->setSpacing(2);
    d->addWidget(new QLabel(QStringLiteral("Durum Açıklaması:    "), durum));
    struct Aciklama {
        int durum;
        const char *metin;
    };
    // Code 5 comes before code 4 on screen, so durumsimge5 appears to the left of durumsimge4.
    const Aciklama aciklamalar[] = {
        {1, " Stok mevcut  "}, {2, " Telefon Açınız  "}, {3, " Yolda  "},
        {5, " Tedarik Sürecinde "}, {4, " Özel Sipariş  "}, {0, " Yok  "},
    };
    for (const Aciklama &a : aciklamalar) {
        auto *simge = new QLabel(durum);
        simge->setObjectName(QStringLiteral("durumsimge%1").arg(a.durum));
        simge->setFixedSize(18, 18);
        simge->setPixmap(DurumSimgesi(a.durum, 18));
        auto *l = new QLabel(QString::fromUtf8(a.metin), durum);
        // The icon shows only a pixmap, so it borrows the trimmed text of its label as its
        // accessible name.
        simge->setAccessibleName(Kirp(l->text()));
        QFont kf = l->font();
        kf.setPointSize(8);
        l->setFont(kf);
        d->addWidget(simge);
        d->addWidget(l);
    }
    // The trailing stretch keeps the pairs packed to the left on a wide window.
    d->addStretch(1);
    return durum;
}

} // namespace dorvanto
