// The notices of the start-up task: the news ticker (KayanYaziAl), the opening-
// advertisement count with the announcements badge (AcilisReklamAdetAl), the badges of
// the tabs (BalonYaz), and after the task the slideshow of the opening advertisements
// (AcilisReklamGoster).
//
// The three steps run on the start-up task's worker, each on its own clone of the main
// connection; every control change is made on the GUI thread and the step waits for
// it. A step that cannot connect shows the connection check's message and returns.
#pragma once

#include "catalogue/bildirimkurallari.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace dorvanto {

class KayanYazi;
class ServerConnection;
class TSonucBilgisi;

// Writes `baslik` as the caption of the tab page named `sayfa` ("ssepet", "syeniler",
// "skampanyali", "sTabSheetduyuru", "sTabbakiyeler"). Called on the GUI thread.
using SekmeBasligiYazici = std::function<void(const QString &sayfa, const QString &baslik)>;

// KayanYaziGetir, then on the GUI thread: the ticker stops, loses its item, gets the
// text (untrimmed, as HTML) when it is not blank after trimming, and starts again.
// An error of the call is raised.
void KayanYaziAl(const ServerConnection &bagc, QPointer<KayanYazi> kayanyazi);

// `acilisadet` := 0, then AcilisReklamAdet: the answer becomes the count and the
// announcements caption "n=Duyurular". An error of the call is swallowed (the count
// stays 0, the caption as it was).
void AcilisReklamAdetAl(const ServerConnection &bagc, std::atomic<int> &acilisadet, const SekmeBasligiYazici &yaz);

// BalonGetir with a fresh copy of `sbilgi`; every row of the answer writes its five
// captions (BalonBasliklari), one at a time. An error of the call is raised.
void BalonYaz(const ServerConnection &bagc, const TSonucBilgisi &sbilgi, const SekmeBasligiYazici &yaz);

// GUI thread, after the start-up task: with a count above 0 shows the slideshow
// modally; when it closes confirmed, the chosen advertisement's tag goes to `eylem`
// after the slideshow has been freed.
void AcilisReklamGoster(QWidget *sahip, const ServerConnection &bagc, const TSonucBilgisi &sbilgi, int acilisadet,
                        const std::function<void(const EtiketEylemi &)> &eylem);

} // namespace dorvanto
