/*
 * Saves a PDF rendered by the server and opens it. The target path is prepared on the GUI thread
 * and the download runs inside BekleyerekCalistir. Only a complete stream is written, through
 * QSaveFile, and handed to the desktop. Each failure shows one message and returns its own
 * BelgeSonucu.
 */
#include "account/belgeindir.h"

#include "app/bekleyerek.h"
#include "account/ekstrehesap.h"
#include "app/dislar.h"
#include "app/mesajgoster.h"
#include "common/yardimci.h"
#include "server/baglanti.h"
#include "server/servermethods.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace dorvanto {

BelgeSonucu PdfKaydetAc(QWidget *sahip, ServerConnection &con, const QString &kok, qint64 numara,
                        const BelgeCagrisi &cagri, QString *yol)
{
    const QString klasor = BelgelerKlasoru();
    const QString dosya = BelgeDosyaYolu(klasor, kok, numara);
    // The path is given back before any other step, so the caller has it even when a later step
    // fails.
    if (yol)
        *yol = dosya;
    auto yazilamadi = [&] {
        MesajGoster(QString::fromUtf8(BelgeYazilamadiMesaji).arg(QDir::toNativeSeparators(dosya)), mtHata, YalnizTamam,
                    vdTamam, sahip);
        return BelgeSonucu::Yazilamadi;
    };
    if (!QDir().mkpath(klasor))
        return yazilamadi();
    if (QFileInfo::exists(dosya) && !QFile::remove(dosya))
        return yazilamadi();

    bool acildi = false;
    bool tamam = false;
    QByteArray veri;
    // Only plain flags and the byte array cross back from the worker; every message is shown after
    // it has ended, on the GUI thread.
    BekleyerekCalistir([&] {
        try {
            con.Open();
        } catch (const ServerError &) {
            con.Close();
            return;
        }
        acildi = true;
        try {
            TServerMethods1Client istemci(con);
            qint64 boy = 0;
            QIODevice *akis = cagri(istemci, boy);
            tamam = AkisiOku(akis, boy, veri);
        } catch (...) {
            tamam = false;
        }
        con.Close();
    });
    if (!acildi) {
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, sahip);
        return BelgeSonucu::BaglantiYok;
    }
    if (!tamam) {
        MesajGoster(QString::fromUtf8(BelgeAlinamadiMesaji), mtHata, YalnizTamam, vdTamam, sahip);
        return BelgeSonucu::Alinamadi;
    }
    QSaveFile f(dosya);
    // All three checks must pass; a write of fewer bytes than the data also ends as Yazilamadi.
    if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size() || !f.commit())
        return yazilamadi();
    if (!AdresAc(QUrl::fromLocalFile(dosya).toString())) {
        MesajGoster(QString::fromUtf8(BelgeAcilamadiMesaji).arg(QDir::toNativeSeparators(dosya)), mtUyari, YalnizTamam,
                    vdTamam, sahip);
        return BelgeSonucu::Acilamadi;
    }
    return BelgeSonucu::Acildi;
}

} // namespace dorvanto
