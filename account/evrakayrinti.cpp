/*
 * The two detail windows opened from a statement row. The invoice window shows a line grid,
 * document info and totals; the collection window shows its lines and an optional virtual-POS PDF.
 * Both load through AnaBaglantidaYukle, which runs the server calls on a worker thread over the
 * main connection and shows any failure. TabloyaAl then copies the rows on the GUI thread. The
 * caller must call Yukle, then EnIyile on success, then exec. EvrakIzgarasiAyarla gives the
 * statement grid and both detail grids the same features.
 */
#include "account/evrakayrinti.h"

#include "app/bekleyerek.h"
#include "account/belgeindir.h"
#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "common/yardimci.h"
#include "server/baglanti.h"
#include "server/sayibicimi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace dorvanto {

void EvrakIzgarasiAyarla(DataGrid *grid)
{
    grid->setRowHeight(40);
    grid->setHeaderHeight(40);
    grid->setIncrementalSearch(true);
    grid->setFilterButtons(true);
    grid->setFooterVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setColumnChooserEnabled(true);
}

namespace {

// One load of a detail window over the main connection: the connection check (its
// message shown here, on the GUI thread), a proxy, the calls, the connection closed.
// A failed check or an error of a call is shown and answers false.
template <typename F>
bool AnaBaglantidaYukle(QWidget *sahip, ServerConnection &bag, F &&cagrilar)
{
    bool acik = false;
    try {
        // The lambda writes only `acik` and the results of the calls; no control is touched until
        // BekleyerekCalistir returns.
        BekleyerekCalistir([&] {
            acik = BaglantiAc(bag, false);
            if (!acik)
                return;
            try {
                TServerMethods1Client istemci(bag);
                cagrilar(istemci);
            } catch (...) {
                bag.Close();
                throw;
            }
            bag.Close();
        });
    } catch (...) {
        // The text of whatever was thrown is shown, and the load answers false without the
        // connection message.
        VarsayilanHataGoster(HataMetni(std::current_exception()));
        return false;
    }
    // A failed BaglantiAc is not an exception, so its message is shown here, after the worker has
    // ended.
    if (!acik)
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, sahip);
    return acik;
}

// Copies a reader's rows into a table with its bound views quiet meanwhile.
bool TabloyaAl(QWidget *sahip, ResultTable &tablo, const TableData &okunan)
{
    // Views bound to the table stay quiet during the copy and are enabled again on both paths, so
    // a failed load does not leave them frozen.
    tablo.disableControls();
    try {
        tablo.loadFromReader(okunan);
    } catch (...) {
        tablo.enableControls();
        VarsayilanHataGoster(HataMetni(std::current_exception()));
        return false;
    }
    tablo.enableControls();
    return true;
}

QPushButton *Dugme(const QString &metin, const char *ad, QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    d->setMinimumSize(120, 34);
    // Push buttons in a QDialog are auto-default, so Enter would press them; turning that off
    // keeps Enter from pressing these buttons.
    d->setAutoDefault(false);
    return d;
}

// The invoice line grid: field, caption, and whether it is shown (G), hidden but
// offered in the column chooser (H) or hidden for good (S).
struct FaturaKolonu {
    const char *alan;
    const char *baslik;
    char durum;
    int agirlik;
};

// The array's order is the grid's column order, because the constructor pushes the columns one by
// one.
const FaturaKolonu FaturaKolonlari[] = {
    {"OEMNO", "Oem No", 'G', 2}, {"STOKADI", "Açıklama", 'G', 4}, {"FINISHKOD", "Finish Kod", 'G', 2},
    {"MARKA", "Marka", 'G', 2}, {"MODEL", "Model", 'G', 2}, {"ANAGRUP", "Ana Grup", 'G', 2},
    {"OZELKOD", "Özel Kod", 'H', 1}, {"BIRIM", "Birim", 'G', 1}, {"BARKOD", "Barkod", 'H', 2},
    {"STOKHAR_HAREKETTARIHI", "Tarih", 'H', 1}, {"STOKHAR_HAREKETTIPI2", "Türü", 'H', 2},
    {"EVRAKNO", "Evrak No", 'H', 2}, {"STOKHAR_MIKTAR", "Miktar", 'G', 1},
    {"STOKHAR_TLBIRIMFIYATI", "Birim Fiyat", 'G', 2}, {"STOKHAR_TLVERGI", "Vergi", 'H', 1},
    {"STOKHAR_TLTUTAR", "Tutar", 'G', 2}, {"STOKHAR_INDIRIM1", "%İnd1 ", 'G', 1}, {"STOKHAR_INDIRIM2", "%İnd2", 'G', 1},
    {"STOKHAR_INDIRIM3", "%İnd3", 'S', 1}, {"STOKHAR_INDIRIM4", "%İnd4", 'S', 1}, {"STOKHAR_INDIRIM5", "%İnd5", 'S', 1},
    {"STOKHAR_INDIRIM6", "%İnd6", 'S', 1}, {"STOKHAR_INDIRIM7", "%İnd7", 'S', 1}, {"STOKHAR_INDIRIM8", "%İnd8", 'S', 1},
    {"STOKHAR_DOVIZBIRIMFIYATI", "Döviz Birim Fiyat", 'S', 1}, {"STOKHAR_DOVIZVERGI", "Döviz Vergi", 'S', 1},
    {"STOKHAR_DOVIZTUTAR", "Döviz Tutar", 'S', 1}, {"IRSALIYEEVRAKNO", "İrsaliye No", 'H', 2},
    {"STOKHAR_IRSTARIHI", "İrsaliye Tarihi", 'H', 1}, {"KDV", "Kdv", 'G', 1}, {"STOKHAR_PARTI", "Parti", 'S', 1},
    {"STOKHAR_BEDEN", "Beden", 'S', 1}, {"STOKHAR_RENK", "Renk", 'S', 1}, {"SATIRACIKLMASI", "Açıklama", 'H', 2},
    {"STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı", 'G', 2}, {"STOKHAR_MASRAF1", "%Masraf1", 'S', 1},
    {"STOKHAR_MASRAF2", "%Masraf2", 'S', 1}, {"STOKHAR_TOPLAMMASRAF", "Masraf Toplamı", 'G', 2},
    {"STOKHAR_DOVIZTOPLAMINDIRIM", "Döviz İndirim Tutar", 'S', 1},
    {"STOKHAR_DOVIZTOPLAMMASRAF", "Döviz Masraf Tutarı", 'S', 1}, {"STOKHAR_SAAT", "Saat", 'H', 1},
    {"STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat", 'G', 2}, {"STOKHAR_NETDOVIZBIRIMFIYATI", "Net Döviz Birim Fiyat", 'S', 1},
    {"STOKHAR_NETTLTUTAR", "Net Tutar", 'G', 2}, {"STOKHAR_NETDOVIZTUTAR", "Net Döviz Tutar", 'S', 1},
    {"STOKHAR_KURTL", "KurTL", 'S', 1}, {"STOKHAR_VADE", "Vade(Gün)", 'H', 1}, {"SIPARISTIPI", "", 'S', 1},
    {"SIPARISEVRAKNO", "Sipariş EvrakNo", 'H', 2}, {"SIPARISTARIHI", "Sipariş Tarihi", 'H', 1},
    {"IRSALIYETIPINO", "", 'S', 1}, {"IRSALIYETIP2", "İrsaliye Tipi", 'H', 2}, {"STOKCARIKOD", "", 'S', 1},
    {"SUBE_NO", "", 'S', 1}, {"STOKHAR_CARINO", "", 'S', 1}, {"KUR_KURSIMGE", "", 'S', 1},
    {"SATICIADI", "Satıcısı", 'S', 1}, {"URETICIKODU", "", 'S', 1}, {"DPKOD", "", 'S', 1}, {"ENADI", "", 'S', 1},
    {"PKOD", "", 'S', 1}, {"BELGENO", "", 'S', 1}, {"IDNO", "", 'S', 1},
};

} // namespace

// ---- Tayrinti_fatura ------------------------------------------------------------------

Tayrinti_fatura::Tayrinti_fatura(ServerConnection &bagc, QWidget *sahip)
    : QDialog(sahip), m_bagc(bagc), fatura(new ResultTable(this)), alt(new ResultTable(this))
{
    setObjectName(QStringLiteral("ayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    auto *kok = new QVBoxLayout(this);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Evrak satırları"));
    std::vector<GridColumn> kolonlar;
    for (const FaturaKolonu &k : FaturaKolonlari) {
        GridColumn c(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.agirlik);
        if (k.durum != 'G')
            c.hidden();
        if (k.durum == 'S')
            c.notOffered();
        // The footer counts lines under OEMNO and sums quantities under STOKHAR_MIKTAR.
        if (c.field == QLatin1String("OEMNO"))
            c.countInFooter();
        else if (c.field == QLatin1String("STOKHAR_MIKTAR"))
            c.sumInFooter();
        kolonlar.push_back(std::move(c));
    }
    cxGrid1->setColumns(std::move(kolonlar));
    EvrakIzgarasiAyarla(cxGrid1);
    cxGrid1->bind(fatura);
    kok->addWidget(cxGrid1, 1);

    // Bottom: "Evrak Bilgileri" on the left, the totals on the right, the buttons.
    auto *alttaki = new QHBoxLayout;
    auto *bilgiler = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    bilgiler->setObjectName(QStringLiteral("evrakbilgileri"));
    auto *bilgiDuzen = new QFormLayout(bilgiler);
    // These object names must match the ones in EnIyile, which looks up each label by its name.
    const char *bilgiEtiketleri[][2] = {{"Tarih:", "lbltarih"}, {"Evrak Cinsi:", "lblevrakcinsi"},
                                        {"Temsilci:", "lbltemsilci"}, {"Evrak No:", "lblevrakno"},
                                        {"Vade (Gün):", "lblvade"}};
    for (const auto &e : bilgiEtiketleri) {
        auto *deger = new QLabel(bilgiler);
        deger->setObjectName(QLatin1String(e[1]));
        // The values can be selected with the mouse, so a document number can be copied.
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bilgiDuzen->addRow(QString::fromUtf8(e[0]), deger);
    }
    alttaki->addWidget(bilgiler);
    alttaki->addStretch(1);

    auto *toplamlar = new QGroupBox(this);
    toplamlar->setObjectName(QStringLiteral("toplampaneli"));
    auto *toplamDuzen = new QFormLayout(toplamlar);
    toplamDuzen->setLabelAlignment(Qt::AlignRight);
    // Same rule as the info labels: these names are matched by the table of totals in EnIyile.
    const char *toplamEtiketleri[][2] = {{"Toplam:", "lbltoplam"}, {"İndirim Toplam:", "lblindirimtoplam"},
                                         {"Ara Toplam:", "lblaratoplam"}, {"Vergi:", "lblvergi"},
                                         {"Genel Toplam:", "lblgeneltoplam"}};
    for (const auto &e : toplamEtiketleri) {
        auto *deger = new QLabel(toplamlar);
        deger->setObjectName(QLatin1String(e[1]));
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        deger->setMinimumWidth(140);
        auto *etiket = new QLabel(QString::fromUtf8(e[0]), toplamlar);
        QFont f = etiket->font();
        f.setBold(true);
        etiket->setFont(f);
        toplamDuzen->addRow(etiket, deger);
    }
    alttaki->addWidget(toplamlar);

    auto *dugmeler = new QVBoxLayout;
    QPushButton *kapat = Dugme(QStringLiteral("Kapat"), "Button1", this);
    QPushButton *excel = Dugme(QStringLiteral("Excel Kaydet"), "Button2", this);
    dugmeler->addWidget(kapat);
    dugmeler->addWidget(excel);
    dugmeler->addStretch(1);
    alttaki->addLayout(dugmeler);
    kok->addLayout(alttaki);

    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(excel, &QPushButton::clicked, this, &Tayrinti_fatura::Button2Click);
    // This is only the starting size; EnIyile later fits the window to its screen.
    resize(1100, 600);
}

bool Tayrinti_fatura::Yukle(int carino, int idno)
{
    TableData satirlar, dip;
    // Both calls share one opened connection; a null reader leaves its TableData
    // default-constructed.
    if (!AnaBaglantidaYukle(this, m_bagc, [&](TServerMethods1Client &c) {
            if (TableReader *r = c.FaturaGetir(carino, idno))
                satirlar = r->data;
            if (TableReader *r = c.FaturaAltGetir(idno))
                dip = r->data;
        }))
        return false;
    // When the lines fail to load, the totals are not loaded at all, and the failure has already
    // been shown.
    return TabloyaAl(this, *fatura, satirlar) && TabloyaAl(this, *alt, dip);
}

void Tayrinti_fatura::EnIyile()
{
    // The columns are fitted here once data is in; showEvent fits them again once the viewport has
    // its real width.
    SutunlariYay();

    auto altDeger = [&](const char *alan) {
        const int i = alt->fieldIndex(QLatin1String(alan));
        // The totals come from the first row of `alt`; a missing field or an empty table shows 0
        // in the money format.
        const double v = (i < 0 || alt->isEmpty()) ? 0.0 : alt->asFloat(0, i);
        return FormatFloat(QLatin1String(ParaBicimi), v);
    };
    const char *toplamlar[][2] = {{"lbltoplam", "TOPLAM"}, {"lblindirimtoplam", "TOPLAMINDIRIM"},
                                  {"lblaratoplam", "MATRAH"}, {"lblvergi", "KDVTUTAR"}, {"lblgeneltoplam", "KDVDAHIL"}};
    for (const auto &t : toplamlar)
        findChild<QLabel *>(QLatin1String(t[0]))->setText(altDeger(t[1]));

    // Formatting runs before the info texts are read, because they are taken as display text of
    // the first line row.
    ParaFormatla(*fatura);
    auto satirMetni = [&](const char *alan) {
        const int i = fatura->fieldIndex(QLatin1String(alan));
        return (i < 0 || fatura->isEmpty()) ? QString() : fatura->displayText(0, i);
    };
    const char *bilgiler[][2] = {{"lbltarih", "STOKHAR_HAREKETTARIHI"}, {"lblevrakcinsi", "STOKHAR_HAREKETTIPI2"},
                                 {"lbltemsilci", "SATICIADI"}, {"lblevrakno", "EVRAKNO"}, {"lblvade", "STOKHAR_VADE"}};
    for (const auto &b : bilgiler)
        findChild<QLabel *>(QLatin1String(b[0]))->setText(satirMetni(b[1]));

    // The window takes the screen of its parent, or its own screen when it has no parent, less a
    // margin; on a 1920x1080 screen at 0,0 it lands at 40,75 with size 1840x930.
    if (const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen()) {
        const QRect e = ekran->geometry();
        setGeometry(e.left() + 40, e.top() + 75, e.width() - 80, e.height() - 150);
    }
}

void Tayrinti_fatura::Button2Click() { GridExcelKaydet(cxGrid1, this); }

void Tayrinti_fatura::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The widths are shared out over the viewport's width, which is final only once the window is
    // shown.
    SutunlariYay();
}

// Every shown column as wide as its content; when they leave room, they share the
// window's width in that proportion, so nothing is cut while the grid fills the window.
void Tayrinti_fatura::SutunlariYay()
{
    cxGrid1->beginUpdate();
    // bestFit first gives each column its content width, and those widths are the proportions used
    // below.
    cxGrid1->bestFit();
    QStringList gorunen;
    int toplam = 0;
    // Hidden columns neither count toward the total nor get a new width.
    for (int c = 0; c < cxGrid1->columnCount(); ++c) {
        const QString k = cxGrid1->column(c).key();
        if (cxGrid1->isColumnVisible(k)) {
            gorunen << k;
            toplam += cxGrid1->columnWidth(k);
        }
    }
    const int alan = cxGrid1->view()->viewport()->width() - 2;
    // This only widens: columns that already fill or exceed the area keep their content widths.
    // Example: an area of 1000 with widths 200 and 300 (total 500) gives the first column 400 and
    // the last the remaining 600, so the last one also takes any pixels lost to integer
    // truncation.
    if (toplam > 0 && toplam < alan) {
        int kalan = alan;
        for (int i = 0; i < gorunen.size(); ++i) {
            const int w = i + 1 == gorunen.size() ? kalan
                                                  : int(double(cxGrid1->columnWidth(gorunen[i])) * alan / toplam);
            cxGrid1->setColumnWidth(gorunen[i], w);
            kalan -= w;
        }
    }
    cxGrid1->endUpdate();
}

// ---- Tayrinti_tahsilat ----------------------------------------------------------------

Tayrinti_tahsilat::Tayrinti_tahsilat(ServerConnection &c, QWidget *sahip)
    : QDialog(sahip), con(c), TAH(new ResultTable(this))
{
    setObjectName(QStringLiteral("ayrinti_tahsilat"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntı"));
    auto *kok = new QVBoxLayout(this);
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Evrak satırları"));
    // The server's field names are the headers.
    struct Kolon { const char *alan; char durum; int agirlik; };
    // Same letter codes as the invoice grid: 'G' is shown, 'H' is hidden but offered, 'S' is
    // hidden and not offered.
    const Kolon kolonlar[] = {{"Tarih", 'G', 2}, {"Türü", 'G', 2}, {"Cins", 'G', 2}, {"EvrakNo", 'H', 2},
                              {"Vade", 'G', 2}, {"Tutar", 'G', 2}, {"Kur", 'S', 1}, {"KurTL", 'S', 1},
                              {"Açıklama", 'G', 4}, {"Döviz Tutar", 'S', 1}, {"Ref", 'H', 1}, {"Saat", 'H', 1}};
    std::vector<GridColumn> tanim;
    for (const Kolon &k : kolonlar) {
        GridColumn g(QString::fromUtf8(k.alan), QString(), k.agirlik);
        if (k.durum != 'G')
            g.hidden();
        if (k.durum == 'S')
            g.notOffered();
        if (g.field == QLatin1String("Tutar"))
            g.sumInFooter();
        tanim.push_back(std::move(g));
    }
    cxGrid1->setColumns(std::move(tanim));
    EvrakIzgarasiAyarla(cxGrid1);
    cxGrid1->setAutoWidth(true);
    cxGrid1->bind(TAH);
    kok->addWidget(cxGrid1, 1);

    auto *dugmeler = new QHBoxLayout;
    belgeyaz = Dugme(QStringLiteral("PDF Al"), "belgeyaz", this);
    // Stays hidden until Yukle finds a virtual-POS sequence number above 0.
    belgeyaz->hide();
    QPushButton *excel = Dugme(QStringLiteral("Excel Kaydet"), "Button2", this);
    QPushButton *kapat = Dugme(QStringLiteral("Kapat"), "Button1", this);
    dugmeler->addWidget(belgeyaz);
    dugmeler->addStretch(1);
    dugmeler->addWidget(excel);
    dugmeler->addWidget(kapat);
    kok->addLayout(dugmeler);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(excel, &QPushButton::clicked, this, [this] { GridExcelKaydet(cxGrid1, this); });
    connect(belgeyaz, &QPushButton::clicked, this, &Tayrinti_tahsilat::belgeyazClick);
    resize(1000, 420);
}

bool Tayrinti_tahsilat::Yukle(int idno)
{
    TableData satirlar;
    int sira = 0;
    if (!AnaBaglantidaYukle(this, con, [&](TServerMethods1Client &c) {
            if (TableReader *r = c.Tahsilat(idno))
                satirlar = r->data;
            // The sequence number is asked for on the same connection as the rows; a value of 0 or
            // less means this collection has no PDF.
            sira = c.SanalposSiranoVer(idno);
        }))
        return false;
    if (!TabloyaAl(this, *TAH, satirlar))
        return false;
    // Set only after the rows have loaded, so a failed load leaves the button as it was.
    m_sirano = sira;
    belgeyaz->setVisible(m_sirano > 0);
    return true;
}

// There is nothing to fit but the money columns, so the window keeps its constructor size.
void Tayrinti_tahsilat::EnIyile() { ParaFormatla(*TAH); }

void Tayrinti_tahsilat::belgeyazClick()
{
    // Copied so the call lambda uses the number current at the click; with sira 7001 the file
    // becomes sanalposodeme7001.pdf in the documents folder.
    const int sira = m_sirano;
    PdfKaydetAc(this, con, QStringLiteral("sanalposodeme"), sira,
                [sira](TServerMethods1Client &c, qint64 &boy) { return c.SAnalPosPdfVer(sira, boy); });
}

} // namespace dorvanto
