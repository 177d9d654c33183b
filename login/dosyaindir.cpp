/*
 * Implements the self-update window. After the window shows, it downloads the installer into
 * memory, checks the reply, saves the file under the local data folder, starts it silently and
 * ends the program. Progress flows from the reply's downloadProgress signal through
 * NetHTTPClient1ReceiveData into the label and the bar. Every failure goes through
 * NetHTTPClient1RequestError, which shows the error and ends the program. The basladi flag makes
 * the download run once, even if the window is shown again.
 */
#include "login/dosyaindir.h"

#include "app/cikis.h"
#include "app/dislar.h"
#include "app/mesajgoster.h"

#include "common/dagitimdegerleri.h"
#include "common/yardimci.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace dorvanto {

QString IndirmeBilgisi(qint64 toplam, qint64 alinan, const QLocale &yerel)
{
    // Needs toplam > 0, which the caller checks. For 1 MiB of 2 MiB in a Turkish locale this gives
    // "Bilgi: %50,00  İndirilen: 1,00/2,00 Mb".
    const double yuzde = double(alinan) / double(toplam) * 100.0;
    return QStringLiteral("Bilgi: %") + yerel.toString(yuzde, 'f', 2) + QStringLiteral("  İndirilen: ")
           + yerel.toString(double(alinan) / 1024 / 1024, 'f', 2) + QLatin1Char('/')
           + yerel.toString(double(toplam) / 1024 / 1024, 'f', 2) + QStringLiteral(" Mb");
}

Tdosyaindir::Tdosyaindir(QWidget *owner, int sunucuSurumu) : QDialog(owner)
{
    setObjectName(QStringLiteral("dosyaindir"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Dosya İndir"));
    setFixedSize(543, 309);
    setModal(true);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    sLabel1 = new QLabel(this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setAlignment(Qt::AlignCenter);
    sLabel1->setWordWrap(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(27);
    sLabel1->setFont(f);
    sLabel1->setText(QStringLiteral("Dorvanto Otomotiv B2B Programının\nYeni versiyonu indirilecektir\nLütfen Bekleyiniz...!\nVersion: ")
                     + QString::number(sunucuSurumu) + QLatin1Char('-') + QString::number(dagitim::IstemciSurumu()));
    kok->addWidget(sLabel1, 1);

    auto *alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("altpanel"));
    auto *altDuzen = new QVBoxLayout(alt);
    bilgi = new QLabel(alt);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    QFont kalin = bilgi->font();
    kalin.setBold(true);
    bilgi->setFont(kalin);
    m_ilerleme = new QProgressBar(alt);
    m_ilerleme->setObjectName(QStringLiteral("ProgressBar1"));
    // A 0..0 range shows a busy bar until a known length arrives.
    m_ilerleme->setRange(0, 0);
    m_ilerleme->setValue(0);
    m_ilerleme->setTextVisible(false);
    altDuzen->addWidget(bilgi);
    altDuzen->addWidget(m_ilerleme);
    kok->addWidget(alt);

    m_adres = dagitim::IndirmeSunucusu() + QStringLiteral("/exe/DorvantoSetup.exe");
    basladi = false;
}

QString Tdosyaindir::KurulumDosyasi()
{
    const QString klasor = YerelVeriKlasoru();
    // The folder is created when it is missing, so the later save does not fail on the path.
    QDir().mkpath(klasor);
    return klasor + QStringLiteral("/DorvantoSetup.exe");
}

void Tdosyaindir::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The download starts once the window is on the screen.
    QTimer::singleShot(0, this, &Tdosyaindir::FormActivate);
}

void Tdosyaindir::FormActivate()
{
    // Guards against a second show starting a second download.
    if (basladi)
        return;
    basladi = true;
    Indir();
}

void Tdosyaindir::NetHTTPClient1ReceiveData(qint64 toplam, qint64 alinan)
{
    // An unknown length (-1 from the lambda in Indir) leaves the busy bar as it is and avoids
    // dividing by zero.
    if (toplam <= 0)
        return;
    bilgi->setText(IndirmeBilgisi(toplam, alinan, QLocale()));
    // bytes; a length past the bar's int range is counted in KiB
    const qint64 birim = toplam > std::numeric_limits<int>::max() ? 1024 : 1;
    m_ilerleme->setRange(0, int(toplam / birim));
    m_ilerleme->setValue(int(alinan / birim));
}

void Tdosyaindir::NetHTTPClient1RequestError(const QString &hata)
{
    StandartMesaj(QStringLiteral("Hata Oluştu !\nHata: ") + hata, QMessageBox::Critical, this);
    ProgramiBitir();
    done(QDialog::Rejected);
}

void Tdosyaindir::Indir()
{
    const QString dosya = KurulumDosyasi();
    // Any earlier copy of the installer is removed before the download begins.
    if (QFile::exists(dosya))
        QFile::remove(dosya);

    // The manager lives on this stack frame; the nested event loop keeps the method running until
    // the reply finishes, so the manager outlives the reply.
    QNetworkAccessManager nam;
    // With no cookie jar and manual cookie control, no cookies are sent or stored.
    nam.setCookieJar(nullptr);
    QNetworkRequest istek{QUrl(m_adres)};
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    // The transfer is aborted after 60 s with no bytes moving; there is no limit on the total
    // duration.
    istek.setTransferTimeout(60000);
    istek.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8");
    // "Accept-Encoding: gzip, deflate" is sent by the network layer itself, which then
    // also unpacks a compressed answer.
    istek.setRawHeader("Accept-Language", "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4");
    istek.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                     "Chrome/60.0.3112.32 Safari/537.36");
    QNetworkReply *cevap = nam.get(istek);
    QByteArray veri;
    QEventLoop dongu;
    // The reply reports (received, total); the window's report takes the total first.
    // At the end of a body without a length the reply gives the received count as the
    // total: only a length the server announced counts as one.
    connect(cevap, &QNetworkReply::downloadProgress, this, [this, cevap](qint64 alinan, qint64 toplam) {
        if (!cevap->header(QNetworkRequest::ContentLengthHeader).isValid())
            toplam = -1;
        NetHTTPClient1ReceiveData(toplam, alinan);
    });
    // The body is collected piece by piece as it arrives; the readAll after the loop picks up
    // whatever is left.
    connect(cevap, &QNetworkReply::readyRead, &dongu, [&] { veri += cevap->readAll(); });
    connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    if (!cevap->isFinished())
        dongu.exec();
    veri += cevap->readAll();

    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 boy = cevap->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QString hata;
    if (cevap->error() != QNetworkReply::NoError)
        hata = cevap->errorString();
    else if (durum < 200 || durum >= 300)
        hata = QStringLiteral("Sunucu %1 yanıtı verdi.").arg(durum);
    else if (boy > 0 && veri.size() != boy && !cevap->rawHeader("Content-Encoding").size())
        hata = QStringLiteral("Dosya eksik indirildi (%1 / %2 bayt).").arg(veri.size()).arg(boy);
    else if (veri.isEmpty())
        hata = QStringLiteral("İndirilen dosya boş.");
    // The reply is deleted here; the error text has already been copied into hata.
    delete cevap;
    // An error page or a cut-off file is never saved and started as the installer.
    if (!hata.isEmpty()) {
        NetHTTPClient1RequestError(hata);
        return;
    }

    QSaveFile f(dosya);
    // QSaveFile writes to a temporary file and renames it on commit, so a half-written installer
    // never appears at the path; a short write also counts as a failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size() || !f.commit()) {
        NetHTTPClient1RequestError(f.errorString());
        return;
    }
    // The owner gets the execute bit so the installer can be started where permissions are
    // enforced.
    QFile::setPermissions(dosya, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString baslatmaHatasi;
    if (!ProgramBaslat(dosya, {QStringLiteral("/silent")}, &baslatmaHatasi)) {
        NetHTTPClient1RequestError(baslatmaHatasi.isEmpty() ? QStringLiteral("Kurulum başlatılamadı.") : baslatmaHatasi);
        return;
    }
    // On success the program ends and the dialog is accepted; the installer keeps running on its
    // own.
    ProgramiBitir();
    done(QDialog::Accepted);
}

} // namespace dorvanto
