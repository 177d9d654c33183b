/*
 * Shows a modal dialog listing the order movements of the session's customer, either for one part
 * or for every part (stokno 0). SiparisHareketleriAc builds the dialog, starts the background load
 * with Getir, sizes it with Goster and runs it with exec. The load's completion runs on the GUI
 * thread and fills the ResultTable the grid is bound to. If the load fails, the dialog rejects
 * itself and shows the error.
 */
#include "ordering/tumsiparisler.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "common/musteritipi.h"
#include "ordering/siparisgorunumu.h"
#include "ordering/siparisislemleri.h"
#include "server/oturum.h"
#include "server/sonuctablosu.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace dorvanto {

Ttumsiparisler::Ttumsiparisler(Oturum &oturum, int stokno, QWidget *sahip)
    : QDialog(sahip), m_oturum(oturum), m_stokno(stokno)
{
    setObjectName(QStringLiteral("tumsiparisler"));
    setWindowTitle(QStringLiteral("Sipariş Hareketleri"));
    bakiyesepet = new ResultTable(this);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGridDBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Tüm siparişler"));
    // The customer-type columns must already be in the grid when MusteriTipiSutunlariniUygula runs
    // below.
    cxGrid1->setColumns(SiparisSatirKolonlari(SatirIzgarasi::Hareket));
    cxGrid1->setRowHeight(40);
    cxGrid1->setHeaderHeight(40);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setColumnChooserEnabled(true);
    cxGrid1->setFilterButtons(true);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->bind(bakiyesepet);
    // the columns share the grid's width by weight, none narrower than its content
    connect(cxGrid1, &DataGrid::resized, this, [this] { SiparisKolonGenislikleri(*cxGrid1); });
    duzen->addWidget(cxGrid1, 1);
    MusteriTipiSutunlariniUygula(*cxGrid1, QStringLiteral("tumsiparisler"), oturum.MusteriTipi());

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto dugme = [&](const QString &metin, const char *ad) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setMinimumSize(150, 32);
        dugmeler->addWidget(d);
        return d;
    };
    Button1 = dugme(QStringLiteral("Excel Kaydet"), "Button1");
    Button2 = dugme(QStringLiteral("Kapat"), "Button2");
    duzen->addLayout(dugmeler);
    connect(Button1, &QPushButton::clicked, this, [this] { GridExcelKaydet(cxGrid1, this); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

Ttumsiparisler::~Ttumsiparisler() = default;

void Ttumsiparisler::Getir()
{
    // A second call while a load is running is ignored. The grid and the Excel button stay
    // disabled until the result arrives, so nothing is exported from a half-filled grid.
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    cxGrid1->setEnabled(false);
    Button1->setEnabled(false);
    // The clone, the customer number and the stock number are taken here on the GUI thread. The
    // worker gets only these copies and shared pointers, and touches no member of the dialog.
    std::shared_ptr<ServerConnection> klon = m_oturum.Klon();
    auto tablo = std::make_shared<TableData>();
    auto hata = std::make_shared<QString>();
    const int carino = m_oturum.Carino();
    const int stokno = m_stokno;
    Async([klon, tablo, hata, carino, stokno] {
        try {
            TumSiparisleriGetir(*klon, carino, stokno, *tablo);
        } catch (...) {
            *hata = HataMetni(std::current_exception());
        }
    }).Await([this, tablo, hata] {
        m_yukleniyor = false;
        if (!hata->isEmpty()) {
            // The dialog closes before the error message is shown, and `yuklendi(false)` is
            // emitted after that.
            reject();
            VarsayilanHataGoster(*hata);
            emit yuklendi(false);
            return;
        }
        bakiyesepet->assign(std::move(*tablo));
        // Widths are recomputed once the rows are in, so the content-based minimums reflect the
        // new data.
        SiparisKolonGenislikleri(*cxGrid1);
        cxGrid1->setEnabled(true);
        Button1->setEnabled(true);
        emit yuklendi(true);
    }, this);
}

void Ttumsiparisler::Goster()
{
    // If there is no screen, a 1366x768 area is assumed. A 1920x1080 screen at the origin gives a
    // window at (50, 50) sized 1820x930.
    const QScreen *e = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect r = e ? e->geometry() : QRect(0, 0, 1366, 768);
    setGeometry(r.x() + 50, r.y() + 50, r.width() - 100, r.height() - 150);
}

void SiparisHareketleriAc(Oturum &oturum, int stokno, QWidget *sahip)
{
    // Because the dialog lives on the stack, exec keeps it alive until the user closes it or a
    // load error rejects it.
    Ttumsiparisler pencere(oturum, stokno, sahip);
    pencere.Getir();
    pencere.Goster();
    pencere.exec();
}

} // namespace dorvanto
