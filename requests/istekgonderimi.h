// What the mail and request windows send to the distributor, without widgets: the
// comma-text form of a memo, the customer's identity data found by the computer ID,
// and the calls MailGonserCariNormal and MailGonserCari on a connection.
#pragma once

#include "server/baglanti.h"
#include "server/transfernesneleri.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace dorvanto {

// The lines of a memo's text: the text split at its line breaks; a final line break
// ends the last line and opens none (an empty text has no lines).
QStringList MemoSatirlari(const QString &metin);

// The comma-text form of lines: joined with ","; a line holding a blank, a control
// character (codes 1 to 31), a comma or a double quote is enclosed in double quotes
// with each double quote inside doubled; any other line, an empty one too, as it is.
QString VirgulluMetin(const QStringList &satirlar);

// The sixteen texts of a request after the computer ID and the subject, in the
// order the server methods take them.
struct CariIstegi {
    QString firmaadi, adres1, adres2, ilce, sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail,
        kargoambar;
};

// The identity part of a mail: the customer's master data as the server keeps it
// (firm, address, phones, tax data, contact, user, password, mail; no cargo depot).
CariIstegi MailKimligi(const TMobilCariBilgisi &cari);

// MobilCariBilgisiGetir(0, idsi) on the open connection `con`, copied out of the
// proxy. Raises the call's error, and a ServerError when the answer holds no object.
std::unique_ptr<TMobilCariBilgisi> CariBilgisiGetir(ServerConnection &con, const QString &idsi);

// The mail to the seller: connection check of `con` (with its message), the identity
// data by the computer ID, MailGonserCariNormal with the subject and the comma text,
// close. False when the connection cannot be opened; raises the calls' errors.
bool MailGonder(ServerConnection &con, const QString &idsi, const QString &baslik, const QString &virgulluKonu);

// A request of the request window: connection check of `con` (with its message),
// MailGonserCari with the computer ID, the subject and the texts, close. False when
// the connection cannot be opened; raises the call's error.
bool CariIstegiGonder(ServerConnection &con, const QString &idsi, const QString &baslik, const CariIstegi &istek);

} // namespace dorvanto
