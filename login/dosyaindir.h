// Tdosyaindir, the self-update window: downloads the current installer, saves it in
// the local application-data folder, starts it with "/silent" and ends the program.
// It has no button: every outcome ends the process.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace dorvanto {

class ServerConnection;

class Tdosyaindir : public QDialog {
    Q_OBJECT
public:
    // Yeni: the window for the server's version number.
    Tdosyaindir(QWidget *owner, int sunucuSurumu);

    ServerConnection *bag = nullptr;   // handed over by the login, not used
    static QString KurulumDosyasi();   // YerelVeriKlasoru() + "/DorvantoSetup.exe"

    // Escape and the title bar's close end up here: the update cannot be skipped, the
    // window closes only when the download has ended one way or the other.
    void reject() override {}

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormActivate();
    void Indir();
    // Progress report: total length and bytes received so far.
    void NetHTTPClient1ReceiveData(qint64 toplam, qint64 alinan);
    // Failure report: shows the error and ends the program.
    void NetHTTPClient1RequestError(const QString &hata);

    bool basladi = false;
    QString m_adres;
    QLabel *sLabel1;
    QLabel *bilgi;
    QProgressBar *m_ilerleme;
};

// "Bilgi: %50,00  İndirilen: 1,00/2,00 Mb" in the user's locale.
QString IndirmeBilgisi(qint64 toplam, qint64 alinan, const QLocale &yerel);

} // namespace dorvanto
