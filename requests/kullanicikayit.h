// Tkullanicikayit, "Şifre Değiştirme İsteği": the customer's company data, pre-filled
// from the server by the computer ID, and the user data to be set, sent as one
// request through MailGonserCari. The client changes no password itself.
//
// The pre-fill and every send run in the background: the window stays responsive
// (it can be closed) while its edits wait for the server, and a window closed
// meanwhile is never touched again.
#pragma once

#include "server/transfernesneleri.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvanto {

class ServerConnection;

class Tkullanicikayit : public QDialog {
    Q_OBJECT
public:
    // Ac: clones `bagc`, copies `sbilgi`, takes the computer ID, sets the top label,
    // `kullaniciadi` and `firmaadi`, starts the pre-fill. An error of the pre-fill
    // closes the window and reaches the default error display.
    Tkullanicikayit(ServerConnection &bagc, const TSonucBilgisi &sbilgi, QWidget *sahip = nullptr);
    ~Tkullanicikayit() override;

    // A pre-fill or a send is running.
    bool Mesgul() const { return m_onDolduruluyor || m_gonderiliyor; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void OnDoldur();
    void OnDoldurmaBitti(bool baglandi, const TMobilCariBilgisi &cari, const QString &hata);
    void Button1Click();   // "Gönder"
    void Button2Click();   // "Kapat"
    void GonderimBitti(bool baglandi, const QString &hata);
    bool Dogrula();
    void Durum();          // enables what the current state allows

    std::shared_ptr<ServerConnection> con;
    TSonucBilgisi Bilgim;
    QString idsi;
    bool m_onDolduruluyor = false;
    bool m_gonderiliyor = false;

    QLabel *Label1;
    QWidget *m_govde;
    QLineEdit *firmaadi, *adres1, *adres2, *ilce, *sehir, *telefon, *fax, *vd, *vn, *yetkili, *kullaniciadi, *sifre,
        *mail, *kargoambar;
    QPushButton *Button1, *Button2;
};

inline constexpr const char *SifreDegistirmeIstegi = "Şifre Değiştirme İsteği";
inline constexpr const char *IsteginizGonderildiMesaji = "İsteğiniz Gönderildi!";

} // namespace dorvanto
