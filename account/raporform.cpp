/*
 * Report windows and customer reports. Traporform owns its connection and keeps two fixed-shape
 * tables: orders received, grouped by seller, and stocks sold. "Göster" loads only the current
 * tab's report for the two chosen dates. Ttarihsec is a small one- or two-date picker.
 * RaporIstegiOlustur turns a customer-report choice and the chosen statement row into a request,
 * and CariRaporuAc asks for dates and then has the server's PDF saved and opened through
 * PdfKaydetAc.
 */
#include "account/raporform.h"

#include "app/bekleyerek.h"
#include "account/belgeindir.h"
#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"

#include <QTableView>
#include "common/grid/gridexcel.h"
#include "common/yardimci.h"
#include "server/baglanti.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "server/transfernesneleri.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dorvanto {

// Dates reach the server as day counts taken at midnight of the chosen day, through
// daysFromDateTime.
double GunSayisi(const QDate &gun) { return daysFromDateTime(QDateTime(gun, QTime(0, 0))); }

namespace {

// Each date box starts at today and opens a calendar.
QDateEdit *TarihKutusu(const char *ad, const QString &erisim, QWidget *ebeveyn)
{
    auto *t = new QDateEdit(QDate::currentDate(), ebeveyn);
    t->setObjectName(QLatin1String(ad));
    t->setAccessibleName(erisim);
    t->setCalendarPopup(true);
    t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    t->setMinimumWidth(130);
    return t;
}

// One field definition: name, type and size, where the size is 0 for every non-string field.
struct Alan {
    const char *ad;
    FieldType tur;
    int boy;
};

// The fields each report table has before any load: the server's answer must bring
// exactly these, in this order.
const Alan SiparisAlanlari[] = {
    {"SATICIADI", FieldType::String, 50}, {"IDNO", FieldType::Float, 0},     {"CARINO", FieldType::Int, 0},
    {"TARIH", FieldType::Date, 0},        {"KUR", FieldType::String, 5},     {"KURTL", FieldType::Float, 0},
    {"VERENIDNO", FieldType::Int, 0},     {"KARGO", FieldType::String, 50},  {"TESLIM", FieldType::String, 50},
    {"VEREN", FieldType::String, 50},     {"CARIKOD", FieldType::String, 25}, {"CARIADI", FieldType::String, 100},
    {"DURUM", FieldType::String, 100},    {"KARGOADI", FieldType::String, 50}, {"VERGI", FieldType::Float, 0},
    {"NETTUTAR", FieldType::Float, 0},    {"TUTAR", FieldType::Float, 0},
};
const Alan StokAlanlari[] = {
    {"BARKOD", FieldType::String, 50}, {"KOD", FieldType::String, 50},   {"ADI", FieldType::String, 100},
    {"DEPARTMAN", FieldType::String, 50}, {"MIKTAR", FieldType::Float, 0}, {"NETTUTAR", FieldType::Float, 0},
    {"TLVERGI", FieldType::Float, 0},   {"TUTAR", FieldType::Float, 0},
};

// Adds the definitions in array order; the server's answer must match that order.
template <std::size_t N>
void AlanlariTanimla(ResultTable &t, const Alan (&alanlar)[N])
{
    for (const Alan &a : alanlar)
        t.addFieldDef(FieldDef(QLatin1String(a.ad), a.tur, a.boy));
}

// These grids differ from the document grids: lower rows, the group-by box and group footers on,
// and a column chooser.
void RaporIzgarasi(DataGrid *g)
{
    g->setRowHeight(28);
    g->setHeaderHeight(32);
    g->setIncrementalSearch(true);
    g->setFilterButtons(true);
    g->setFooterVisible(true);
    g->setGroupByBoxVisible(true);
    g->setGroupFooters(true);
    g->setColumnChooserEnabled(true);
}

} // namespace

// ---- Traporform -------------------------------------------------------------------------

Traporform::Traporform(std::unique_ptr<ServerConnection> b, const TSonucBilgisi &bilgi, QWidget *sahip)
    : QDialog(sahip), bag(std::move(b)), sbilgi(bilgi), siparis(new ResultTable(this)), stok(new ResultTable(this))
{
    setObjectName(QStringLiteral("raporform"));
    setWindowTitle(QStringLiteral("Raporlar"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *kok = new QVBoxLayout(this);

    auto *ust = new QHBoxLayout;
    auto *etiket = new QLabel(QStringLiteral("Tarihler"), this);
    QFont f = etiket->font();
    f.setBold(true);
    etiket->setFont(f);
    ust->addWidget(etiket);
    tarih1 = TarihKutusu("tarih1", QStringLiteral("Başlangıç tarihi"), this);
    tarih2 = TarihKutusu("tarih2", QStringLiteral("Bitiş tarihi"), this);
    ust->addWidget(tarih1);
    ust->addWidget(tarih2);
    auto *goster = new QPushButton(QStringLiteral("Göster"), this);
    goster->setObjectName(QStringLiteral("gosterbtn"));
    goster->setMinimumSize(110, 30);
    goster->setDefault(true);
    ust->addWidget(goster);
    ust->addStretch(1);
    auto *excel = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    excel->setObjectName(QStringLiteral("excelbtn"));
    excel->setMinimumSize(120, 30);
    excel->setAutoDefault(false);
    ust->addWidget(excel);
    kok->addLayout(ust);

    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("cxPageControl1"));
    // Fields are defined before any load, so the grids bind to known columns while the tables are
    // still empty.
    AlanlariTanimla(*siparis, SiparisAlanlari);
    AlanlariTanimla(*stok, StokAlanlari);

    gridSiparis = new DataGrid;
    gridSiparis->setObjectName(QStringLiteral("cxGridsiparis"));
    gridSiparis->view()->setAccessibleName(QStringLiteral("Alınan siparişler"));
    std::vector<GridColumn> sk;
    for (const Alan &a : SiparisAlanlari) {
        GridColumn c(QLatin1String(a.ad));
        const QString ad = c.field;
        // The seller, which is also the grouping column, the identifiers and the currency fields
        // are hidden.
        if (ad == QLatin1String("SATICIADI") || ad == QLatin1String("IDNO") || ad == QLatin1String("CARINO")
            || ad == QLatin1String("KUR") || ad == QLatin1String("KURTL") || ad == QLatin1String("VERENIDNO"))
            c.hidden();
        if (ad == QLatin1String("TUTAR"))
            c.sumInFooter();
        if (ad == QLatin1String("TARIH"))
            c.countInFooter();
        sk.push_back(std::move(c));
    }
    // columns in their order: the grouping column first, the amounts after the date
    std::vector<GridColumn> sirali;
    // Picks each named column from sk in this order; the names are the same as in SiparisAlanlari,
    // so each column appears once.
    for (const char *ad : {"SATICIADI", "TARIH", "IDNO", "VERGI", "NETTUTAR", "TUTAR", "CARINO", "KUR", "KURTL",
                           "VERENIDNO", "KARGO", "TESLIM", "VEREN", "CARIKOD", "CARIADI", "DURUM", "KARGOADI"})
        for (const GridColumn &c : sk)
            if (c.field == QLatin1String(ad))
                sirali.push_back(c);
    gridSiparis->setColumns(std::move(sirali));
    RaporIzgarasi(gridSiparis);
    gridSiparis->setRowIndicator(true);
    gridSiparis->bind(siparis);
    // Rows are grouped by seller from the start.
    gridSiparis->groupBy(QStringLiteral("SATICIADI"));
    sayfalar->addTab(gridSiparis, QStringLiteral("Alınan Siparişler"));

    gridStok = new DataGrid;
    gridStok->setObjectName(QStringLiteral("cxGridstok"));
    gridStok->view()->setAccessibleName(QStringLiteral("Stok raporu"));
    std::vector<GridColumn> st;
    for (const Alan &a : StokAlanlari) {
        GridColumn c(QLatin1String(a.ad));
        if (a.tur == FieldType::Float)
            c.sumInFooter();
        st.push_back(std::move(c));
    }
    gridStok->setColumns(std::move(st));
    RaporIzgarasi(gridStok);
    gridStok->bind(stok);
    sayfalar->addTab(gridStok, QStringLiteral("Satılan Stoklar"));
    sayfalar->setCurrentIndex(0);
    kok->addWidget(sayfalar, 1);

    connect(goster, &QPushButton::clicked, this, &Traporform::GosterClick);
    connect(excel, &QPushButton::clicked, this, &Traporform::ExcelKaydetClick);
    resize(1200, 700);
    // The window opens maximized; 1200x700 is its size once restored.
    setWindowState(Qt::WindowMaximized);
}

Traporform::~Traporform() = default;

void Traporform::GosterClick()
{
    // Only the visible tab's report is loaded, so the other tab keeps its last result.
    if (sayfalar->currentWidget() == gridSiparis)
        Yukle(*siparis, gridSiparis, true);
    else
        Yukle(*stok, gridStok, false);
}

bool Traporform::Yukle(ResultTable &tablo, DataGrid *grid, bool siparisler)
{
    // The dates and a copy of the session info are taken before the work runs; the closure
    // captures both.
    const double t1 = GunSayisi(tarih1->date());
    const double t2 = GunSayisi(tarih2->date());
    auto bilgi = std::shared_ptr<TSonucBilgisi>(sbilgi.Kopya().release());
    ServerConnection &b = *bag;
    bool acik = false;
    TableData okunan;
    try {
        BekleyerekCalistir([&] {
            // Each load closes and reopens the connection. It closes it again after both a
            // successful call and a failing one, whose exception is rethrown.
            b.Close();
            acik = BaglantiAc(b, false);
            if (!acik)
                return;
            try {
                TServerMethods1Client istemci(b);
                TableReader *r = siparisler ? istemci.RaporAlinanSiparisler(bilgi->Kopya(), t1, t2)
                                            : istemci.RaporEnCokSatilanStoklar(bilgi->Kopya(), t1, t2);
                // A null reader leaves okunan empty, and the table then loads with no rows.
                if (r)
                    okunan = std::move(r->data);
            } catch (...) {
                b.Close();
                throw;
            }
            b.Close();
        });
    } catch (...) {
        // An exception from opening or calling is shown here. A connection that merely failed to
        // open shows the connection message below instead.
        VarsayilanHataGoster(HataMetni(std::current_exception()));
        return false;
    }
    if (!acik) {
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, this);
        return false;
    }
    // Controls are off during the load and switched back on on the error path too, so the grid is
    // never left frozen.
    tablo.disableControls();
    try {
        tablo.loadFromReader(okunan);
    } catch (...) {
        tablo.enableControls();
        VarsayilanHataGoster(HataMetni(std::current_exception()));
        return false;
    }
    ParaFormatla(tablo);
    // Only the stock report moves to its first row.
    if (!siparisler)
        tablo.first();
    tablo.enableControls();
    grid->bestFit();
    // Fits the columns, then collapses the seller groups, so the order report opens with its
    // groups closed.
    grid->collapseAll();
    return true;
}

void Traporform::ExcelKaydetClick()
{
    // Exports whichever grid is on the current tab.
    GridExcelKaydet(sayfalar->currentWidget() == gridSiparis ? gridSiparis : gridStok, this);
}

// ---- Ttarihsec --------------------------------------------------------------------------

Ttarihsec::Ttarihsec(bool ikiTarih, QWidget *sahip) : QDialog(sahip, Qt::Tool)
{
    setObjectName(QStringLiteral("tarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));
    auto *duzen = new QGridLayout(this);
    auto *e1 = new QLabel(QStringLiteral("Tarih 1:"), this);
    auto *e2 = new QLabel(QStringLiteral("Tarih 2:"), this);
    m_tarih1 = TarihKutusu("tarih1", QStringLiteral("Tarih 1"), this);
    m_tarih2 = TarihKutusu("tarih2", QStringLiteral("Tarih 2"), this);
    duzen->addWidget(e1, 0, 0);
    duzen->addWidget(m_tarih1, 0, 1);
    duzen->addWidget(e2, 1, 0);
    duzen->addWidget(m_tarih2, 1, 1);
    // With one date, the second box and its label are hidden; Tarih2 then still answers that box's
    // date, which is today unless it was changed.
    e2->setVisible(ikiTarih);
    m_tarih2->setVisible(ikiTarih);
    auto *sec = new QPushButton(QStringLiteral("Seç"), this);
    sec->setObjectName(QStringLiteral("secbtn"));
    sec->setDefault(true);
    duzen->addWidget(sec, 2, 0, 1, 2);
    // Only "Seç" accepts; closing the window any other way gives Rejected.
    connect(sec, &QPushButton::clicked, this, &QDialog::accept);
    adjustSize();
}

QDate Ttarihsec::Tarih1() const { return m_tarih1->date(); }
QDate Ttarihsec::Tarih2() const { return m_tarih2->date(); }

// ---- customer reports -------------------------------------------------------------------

std::optional<RaporIstegi> RaporIstegiOlustur(CariRaporu rapor, const TSonucBilgisi &bilgi, int satirCarino,
                                              const QString &satirSaticisi, bool satirVar)
{
    switch (rapor) {
    case CariRaporu::CariOzeti:
    case CariRaporu::AlisSatis:
        // Both customer reports need a chosen row with a positive CARINO; without one nothing is
        // requested and CariRaporuAc returns quietly.
        if (!satirVar || satirCarino <= 0)
            return std::nullopt;
        // both reports are about the customer of the row the user chose them on
        if (rapor == CariRaporu::CariOzeti)
            return RaporIstegi{6, satirCarino, satirSaticisi, false};
        return RaporIstegi{7, satirCarino, satirSaticisi, true};
    case CariRaporu::TopluAlacakVadeleri:
        // The bulk due-dates report needs no row: it carries customer 0 and the user's name when
        // MusteriTipi is 1, and "." otherwise.
        return RaporIstegi{6, 0, bilgi.MusteriTipi() == 1 ? bilgi.ADI() : QStringLiteral("."), false};
    }
    return std::nullopt;
}

void CariRaporuAc(QWidget *sahip, ServerConnection &bag, const TSonucBilgisi &bilgi, CariRaporu rapor,
                  const ResultTable &cariler, int satir)
{
    // A row outside the table, or a missing CARINO or SATICISI field, gives 0 or an empty seller,
    // which the row-based reports refuse.
    const bool satirVar = satir >= 0 && satir < cariler.recordCount();
    const int carinoAlani = cariler.fieldIndex(QStringLiteral("CARINO"));
    const int saticiAlani = cariler.fieldIndex(QStringLiteral("SATICISI"));
    const int carino = satirVar && carinoAlani >= 0 ? cariler.asInteger(satir, carinoAlani) : 0;
    const QString satici = satirVar && saticiAlani >= 0 ? cariler.asString(satir, saticiAlani) : QString();
    const std::optional<RaporIstegi> istek = RaporIstegiOlustur(rapor, bilgi, carino, satici, satirVar);
    if (!istek)
        return;
    double t1 = 0, t2 = 0;
    {
        // The date dialog lives in its own block, so it is gone before the PDF work begins;
        // cancelling ends the call with nothing sent.
        Ttarihsec tarihler(istek->ikiTarih, sahip);
        if (tarihler.exec() != QDialog::Accepted)
            return;
        t1 = GunSayisi(tarihler.Tarih1());
        // For a one-date report both dates sent are the same day.
        t2 = istek->ikiTarih ? GunSayisi(tarihler.Tarih2()) : t1;
    }
    const RaporIstegi r = *istek;
    const int idno = bilgi.Sirano();
    // The request is copied into the closure by value. The number given with "rapor" is raporno
    // plus carino, and the report number is passed twice to RaporGetir.
    PdfKaydetAc(sahip, bag, QStringLiteral("rapor"), qint64(r.raporno) + r.carino,
                [r, idno, t1, t2](TServerMethods1Client &c, qint64 &boy) {
                    return c.RaporGetir(r.raporno, r.raporno, idno, r.carino, r.saticiadi, t1, t2, boy);
                });
}

} // namespace dorvanto
