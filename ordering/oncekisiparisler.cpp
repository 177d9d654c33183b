/*
 * Implements the earlier-orders tab, the order-detail window and the order-again flow shared by
 * both. Each server call runs in the background on a clone of the session's connection through
 * Async(...).Await(continuation, owner), and the continuation then updates the widgets. The worker
 * and the continuation share their results through shared_ptr objects captured by both, because
 * the calling method has returned long before the work ends. While work runs, m_yukleniyor and the
 * disabled grid, menu or button keep the user from starting a second load or action.
 */
#include "ordering/oncekisiparisler.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "common/yardimci.h"
#include "ordering/bakiyesiparisler.h"
#include "ordering/sepetislemleri.h"
#include "ordering/siparisgorunumu.h"
#include "ordering/siparisislemleri.h"
#include "ordering/tumsiparisler.h"
#include "server/oturum.h"
#include "server/sonuctablosu.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace dorvanto {

namespace {

// Runs `is` on a worker; its error (if any) comes back as text instead of reaching the
// default error display by itself, so the continuation decides what follows it.
struct Hata {
    // Empty means the work ended without an exception; each continuation checks isEmpty() to
    // choose between the default error display and the normal result.
    QString metin;
};

template <typename F>
std::function<void()> HataYakala(std::shared_ptr<Hata> hata, F is)
{
    // The lambda is mutable so that a captured callable with a non-const call operator can still
    // run; catch (...) turns any exception into text through HataMetni, so none reaches the
    // worker's caller.
    return [hata, is = std::move(is)]() mutable {
        try {
            is();
        } catch (...) {
            hata->metin = HataMetni(std::current_exception());
        }
    };
}

// Example: a 1920x1080 screen at 0,0 gives h = 930, y = (1080 - 930) / 2 = 75, x = 50 and width
// 1820. Without a screen, a 1366x768 area is assumed.
QRect PencereAlani(QWidget *w)
{
    const QScreen *e = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect ekran = e ? e->geometry() : QRect(0, 0, 1366, 768);
    const int h = ekran.height() - 150;
    return QRect(ekran.x() + 50, ekran.y() + (ekran.height() - h) / 2, ekran.width() - 100, h);
}

QPushButton *Dugme(const QString &metin, const char *ad, QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    d->setMinimumWidth(150);
    d->setMinimumHeight(32);
    return d;
}

} // namespace

// ---- order again ----------------------------------------------------------------------------

void TekrarSiparisVerSor(Oturum &oturum, SepetIslemleri &sepet, const TableData &satirlar, QWidget *pencere,
                         std::function<void()> bitti)
{
    // An empty order still ends through bitti, so a caller that disabled its button gets it back.
    if (satirlar.rowCount == 0) {
        MesajGoster(QString::fromUtf8(TekrarSiparisBosMesaji), mtBilgi, YalnizTamam, vdTamam, pencere);
        if (bitti)
            bitti();
        return;
    }
    // Any answer but Yes is treated as No.
    if (MesajGoster(TekrarSiparisSorusu(satirlar.rowCount), mtSoru, EvetHayir, vdEvet, pencere) != mrYes) {
        if (bitti)
            bitti();
        return;
    }
    // The worker gets its own clone and a copy of the session info, and the rows are copied into a
    // shared table because `satirlar` is only a reference that the caller may release before the
    // worker runs.
    std::shared_ptr<ServerConnection> klon = oturum.Klon();
    std::shared_ptr<TSonucBilgisi> bilgi = oturum.BilgiKopyasi();
    auto tablo = std::make_shared<TableData>(satirlar);
    auto sonuc = std::make_shared<TekrarSiparisSonucu>();
    // Stays false when TekrarSiparisVer throws, because the assignment never happens; then the
    // basket is not reloaded and only the error is shown.
    auto baglandi = std::make_shared<bool>(false);
    auto hata = std::make_shared<Hata>();
    // The result message gets a null parent if the window has closed by then; the continuation
    // itself is tied to `pencere` as its context object.
    QPointer<QWidget> sahip = pencere;
    Async(HataYakala(hata, [klon, bilgi, tablo, sonuc, baglandi] {
        *baglandi = TekrarSiparisVer(*klon, *bilgi, *tablo, *sonuc);
    })).Await([&sepet, sahip, sonuc, baglandi, hata, bitti] {
        // whatever went in is shown in the basket
        if (*baglandi)
            sepet.SepetYukle();
        // When there is no error and no connection, no message is shown here and only bitti runs.
        if (!hata->metin.isEmpty())
            VarsayilanHataGoster(hata->metin);
        else if (*baglandi)
            MesajGoster(TekrarSiparisMesaji(*sonuc), mtBilgi, YalnizTamam, vdTamam, sahip);
        if (bitti)
            bitti();
    }, pencere);
}

// ---- Tayrinti_siparis -------------------------------------------------------------------------

Tayrinti_siparis::Tayrinti_siparis(Oturum &oturum, SepetIslemleri &sepetIslem, int idno, QWidget *sahip)
    : QDialog(sahip), m_oturum(oturum), m_sepetIslem(sepetIslem), m_idno(idno)
{
    setObjectName(QStringLiteral("ayrinti_siparis"));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı"));
    // The lines of the order; the dialog owns the table and binds it to the grid below.
    sepet = new ResultTable(this);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    cxGrid2 = new DataGrid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->view()->setObjectName(QStringLiteral("cxGridDBTableView1"));
    cxGrid2->view()->setAccessibleName(QStringLiteral("Sipariş satırları"));
    cxGrid2->setColumns(SiparisSatirKolonlari(SatirIzgarasi::Ayrinti));
    cxGrid2->setRowHeight(40);
    cxGrid2->setHeaderHeight(40);
    cxGrid2->setFooterVisible(true);
    cxGrid2->setColumnChooserEnabled(true);
    cxGrid2->setGroupByBoxVisible(false);
    cxGrid2->bind(sepet);
    duzen->addWidget(cxGrid2, 1);
    // Column widths follow both the grid's size and any column the user shows or hides through the
    // chooser.
    connect(cxGrid2, &DataGrid::resized, this, &Tayrinti_siparis::KolonlariAyarla);
    connect(cxGrid2, &DataGrid::columnVisibilityChanged, this, &Tayrinti_siparis::KolonlariAyarla);

    m_alt = new SiparisAltPaneli(this);
    m_alt->setFixedHeight(170);
    duzen->addWidget(m_alt);
    // The button area's layout is used as a vertical layout: "Tekrar Sipariş Ver" goes at the top,
    // and the stretch pushes "Excel Kaydet" and "Kapat" to the bottom.
    auto *dl = static_cast<QVBoxLayout *>(m_alt->dugmeAlani()->layout());
    Button1 = Dugme(QStringLiteral("Kapat"), "Button1", m_alt->dugmeAlani());
    Button2 = Dugme(QStringLiteral("Excel Kaydet"), "Button2", m_alt->dugmeAlani());
    Button3 = Dugme(QStringLiteral("Tekrar Sipariş Ver"), "Button3", m_alt->dugmeAlani());
    dl->addWidget(Button3);
    dl->addStretch(1);
    dl->addWidget(Button2);
    dl->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] { GridExcelKaydet(cxGrid2, this); });
    connect(Button3, &QPushButton::clicked, this, [this] {
        // Disabled until the order-again flow calls back, so a second click cannot start a second
        // flow while the first is still running.
        Button3->setEnabled(false);
        TekrarSiparisVerSor(m_oturum, m_sepetIslem, sepet->data(), this, [this] { Button3->setEnabled(true); });
    });

    setGeometry(PencereAlani(this));
    // The load starts from the constructor, so the window can be shown at once with a disabled
    // grid that the continuation enables later.
    Yukle();
}

Tayrinti_siparis::~Tayrinti_siparis() = default;

void Tayrinti_siparis::Yukle()
{
    m_yukleniyor = true;
    cxGrid2->setEnabled(false);
    Button3->setEnabled(false);
    std::shared_ptr<ServerConnection> klon = m_oturum.Klon();
    auto satirlar = std::make_shared<TableData>();
    auto dip = std::make_shared<TSiparisDipAyrinti>();
    auto satirVar = std::make_shared<bool>(false);
    auto hata = std::make_shared<Hata>();
    const int carino = m_oturum.Carino();
    const int idno = m_idno;
    // Both calls run in this order on the same clone; the footer is fetched even when the lines
    // could not be.
    Async(HataYakala(hata, [klon, satirlar, dip, satirVar, carino, idno] {
        *satirVar = SiparisSatirlariGetir(*klon, carino, idno, *satirlar);
        SiparisDipGetir(*klon, idno, *dip, true);
    })).Await([this, satirlar, dip, satirVar, hata] {
        m_yukleniyor = false;
        // The window is rejected before the error is shown, and yuklendi is still emitted so that
        // anyone waiting for it is released.
        if (!hata->metin.isEmpty()) {
            // the window is not kept for an order the server could not give
            reject();
            VarsayilanHataGoster(hata->metin);
            emit yuklendi();
            return;
        }
        // Without lines, the table keeps its earlier contents, which are empty for a window that
        // has just been built.
        if (*satirVar) {
            sepet->assign(std::move(*satirlar));
            ParaFormatla(*sepet);
        }
        asagi.Kopyala(*dip);
        cxGrid2->setEnabled(true);
        Button3->setEnabled(true);
        // Runs after the lines are assigned, because the totals and the geometry are computed from
        // them.
        SepetHesapla();
        emit yuklendi();
    }, this);
}

void Tayrinti_siparis::SepetHesapla()
{
    // SiparisToplamHesapla counts every line, not only the lines marked SEC.
    m_alt->ToplamYaz(SiparisToplamMetni(SiparisToplamHesapla(*sepet)));
    m_alt->DipYaz(asagi, true);
    // Recomputed here as well as in the constructor, after the footer has been written.
    setGeometry(PencereAlani(this));
    KolonlariAyarla();
}

void Tayrinti_siparis::KolonlariAyarla()
{
    // whatever the screen's width
    SiparisKolonGenislikleri(*cxGrid2);
}

// ---- TOncekiSiparislerSayfasi -----------------------------------------------------------------

TOncekiSiparislerSayfasi::TOncekiSiparislerSayfasi(Oturum &oturum, SepetIslemleri &sepet, QWidget *parent)
    : SekmeEkrani(parent), m_oturum(oturum), m_sepet(sepet)
{
    setObjectName(QStringLiteral("oncekisiparisler"));
    ONCEKILER = new ResultTable(this);
    Kur();
    // the list belongs to a customer: another customer's list is loaded at the next show
    connect(&m_oturum, &Oturum::cariDegisti, this, [this] {
        // emptyTable is called only on an active table.
        if (ONCEKILER->active())
            ONCEKILER->emptyTable();
        // A hidden tab is not reloaded now; goster loads the new customer's list when the tab is
        // next shown.
        if (isVisible())
            soncekiShow();
    });
}

TOncekiSiparislerSayfasi::~TOncekiSiparislerSayfasi() = default;

void TOncekiSiparislerSayfasi::Kur()
{
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    cxGrid3 = new DataGrid(this);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->view()->setObjectName(QStringLiteral("cxGridDBTableView2"));
    cxGrid3->view()->setAccessibleName(QStringLiteral("Önceki siparişler"));
    using C = GridColumn;
    cxGrid3->setColumns({
        C("CARINO", "", 1).hidden().notOffered(),
        C("IDNO", "Sipariş No", 1),
        C("TARIH", "Tarih", 1),
        C("KUR", "Kur", 1).hidden().notOffered(),
        C("KURTL", "Kur TL", 1).hidden().notOffered(),
        C("VERENIDNO", "", 1).hidden().notOffered(),
        C("KARGO", "Kargo Türü", 1),
        C("TESLIM", "Teslim", 1),
        C("VEREN", "Veren", 1),
        C("CARIKOD", "Cari Kod", 1).hidden(),
        C("CARIADI", "Cari Adı", 1).hidden(),
        C("VERGI", "Vergi Tutarı", 1),
        C("NETTUTAR", "Net Tutar", 1),
        C("TUTAR", "Tutar", 1),
        C("DURUM", "Durum", 1),
        C("KARGOADI", "Kargo Adı", 1),
        C("VERENINNOTU", "Verenin Notu", 2).multiLine(),
        C("ALANNOTU", "Alanın Notu", 2).multiLine(),
    });
    cxGrid3->setRowHeight(60);
    cxGrid3->setHeaderHeight(40);
    cxGrid3->setFooterVisible(true);
    cxGrid3->setColumnChooserEnabled(true);
    cxGrid3->setFilterButtons(true);
    cxGrid3->setIncrementalSearch(true);
    cxGrid3->setGroupByBoxVisible(false);
    cxGrid3->bind(ONCEKILER);
    duzen->addWidget(cxGrid3);

    poponceki = new QMenu(this);
    poponceki->setObjectName(QStringLiteral("poponceki"));
    // Adds one menu entry with its object name and connects it to the given member slot.
    auto giris = [this](const QString &metin, const char *ad, void (TOncekiSiparislerSayfasi::*yuva)()) {
        QAction *a = poponceki->addAction(metin);
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, yuva);
        return a;
    };
    giris(QStringLiteral("Siparişi İncele"), "S1", &TOncekiSiparislerSayfasi::S1Click);
    poponceki->addSeparator();
    giris(QStringLiteral("Sipariş Bakiyeleriniz"), "SipariBakiyeleriniz1",
          &TOncekiSiparislerSayfasi::SipariBakiyeleriniz1Click);
    poponceki->addSeparator();
    giris(QStringLiteral("Tüm Siparişler"), "T1", &TOncekiSiparislerSayfasi::T1Click);
    poponceki->addSeparator();
    giris(QStringLiteral("Tekrar Sipariş Ver"), "TekrarSiparis1", &TOncekiSiparislerSayfasi::TekrarSiparis1Click);
    QTableView *v = cxGrid3->view();
    // The menu position arrives in viewport coordinates and is mapped to the screen before popup.
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint &p) { poponceki->popup(v->viewport()->mapToGlobal(p)); });
    connect(cxGrid3, &DataGrid::rowDoubleClicked, this, [this](int) { S1Click(); });
}

// m_yukleniyor also guards the menu slots, so an entry fired before its action is disabled still
// does nothing.
void TOncekiSiparislerSayfasi::Mesgul(bool on)
{
    m_yukleniyor = on;
    cxGrid3->setEnabled(!on);
    for (QAction *a : poponceki->actions())
        a->setEnabled(!on);
}

void TOncekiSiparislerSayfasi::soncekiShow()
{
    if (m_yukleniyor)
        return;   // one load at a time: the running one fills the grid
    emit mesgul(true);
    Mesgul(true);
    // The grid is detached and its updates are held during the load; the continuation reverses
    // both, in this order, before it re-enables the grid.
    cxGrid3->detach();
    cxGrid3->beginUpdate();
    std::shared_ptr<ServerConnection> klon = m_oturum.Klon();
    auto tablo = std::make_shared<TableData>();
    auto basarili = std::make_shared<bool>(false);
    const int carino = m_oturum.Carino();
    Async([klon, tablo, basarili, carino] {
        *basarili = OncekiSiparisleriGetir(*klon, carino, *tablo);
    }).Await([this, tablo, basarili] {
        // On failure the previous rows stay in the table.
        if (*basarili)
            ONCEKILER->assign(std::move(*tablo));
        cxGrid3->attach();
        cxGrid3->endUpdate();
        Mesgul(false);
        // bestFit runs first, and the two memo columns are then fixed at 200.
        cxGrid3->bestFit();
        cxGrid3->setColumnWidth(QStringLiteral("VERENINNOTU"), 200);
        cxGrid3->setColumnWidth(QStringLiteral("ALANNOTU"), 200);
        emit mesgul(false);
        if (!*basarili)
            MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, window());
        // Emitted after the error message, if one is shown.
        emit yuklemeBitti(*basarili);
    }, this);
}

void TOncekiSiparislerSayfasi::S1Click()
{
    // focusedRow is negative when no row is focused; the IDNO of the focused row chooses the
    // order.
    const int r = cxGrid3->focusedRow();
    if (m_yukleniyor || r < 0)
        return;
    const int id = ONCEKILER->asInteger(r, ONCEKILER->fieldIndex(QStringLiteral("IDNO")));
    // Built on the stack and run with exec, so this call returns only when the detail window is
    // closed.
    Tayrinti_siparis pencere(m_oturum, m_sepet, id, window());
    pencere.exec();
}

void TOncekiSiparislerSayfasi::SipariBakiyeleriniz1Click()
{
    if (!m_yukleniyor)
        BakiyeSiparisleriAc(m_oturum, window());
}

void TOncekiSiparislerSayfasi::T1Click()
{
    if (!m_yukleniyor)
        SiparisHareketleriAc(m_oturum, 0, window());
}

void TOncekiSiparislerSayfasi::TekrarSiparis1Click()
{
    const int r = cxGrid3->focusedRow();
    if (m_yukleniyor || r < 0)
        return;
    const int id = ONCEKILER->asInteger(r, ONCEKILER->fieldIndex(QStringLiteral("IDNO")));
    // Stays busy until son runs at the end of the order-again flow, not only until the lines
    // arrive.
    Mesgul(true);
    std::shared_ptr<ServerConnection> klon = m_oturum.Klon();
    auto satirlar = std::make_shared<TableData>();
    auto geldi = std::make_shared<bool>(false);
    auto hata = std::make_shared<Hata>();
    const int carino = m_oturum.Carino();
    Async(HataYakala(hata, [klon, satirlar, geldi, carino, id] {
        *geldi = SiparisSatirlariGetir(*klon, carino, id, *satirlar);
    })).Await([this, satirlar, geldi, hata] {
        auto son = [this] {
            Mesgul(false);
            emit tekrarSiparisBitti();
        };
        if (!hata->metin.isEmpty()) {
            Mesgul(false);
            VarsayilanHataGoster(hata->metin);
            emit tekrarSiparisBitti();
            return;
        }
        // Lines that did not arrive end the flow without a message.
        if (!*geldi) {
            son();
            return;
        }
        // son is passed as bitti, so the menu is enabled again and tekrarSiparisBitti is emitted
        // only when the question and the basket work are over.
        TekrarSiparisVerSor(m_oturum, m_sepet, *satirlar, window(), son);
    }, this);
}

} // namespace dorvanto
