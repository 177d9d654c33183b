// The session: what a logged-in user works with. It owns the main connection `bagc`
// and the logged-in record `sbilgi`; the main window creates one and hands it to
// every screen. Screens read the customer type and the current customer from it,
// take a fresh copy of the record for each server call, and clone the connection
// for their background loads.
//
// The customer selection rewrites CARINO, carikod and CariAdi of `sbilgi` in place;
// whoever did it calls CariDegisti(), and every screen that holds rows of the old
// customer listens to cariDegisti().
#pragma once

#include "server/baglanti.h"
#include "server/transfernesneleri.h"

#include <QObject>

#include <memory>

namespace dorvanto {

class Oturum : public QObject {
    Q_OBJECT
public:
    explicit Oturum(QObject *parent = nullptr) : QObject(parent) {}

    // The main connection: calls made from a user action go over it
    // (BaglantiAc, proxy, call, close).
    ServerConnection bagc;
    // The logged-in record, filled in place by the login.
    TSonucBilgisi sbilgi;

    int MusteriTipi() const { return sbilgi.MusteriTipi(); }
    int Carino() const { return sbilgi.CARINO(); }
    // Customer types 1 and 2 act for many dealers.
    bool CokCarili() const { return MusteriTipi() == 1 || MusteriTipi() == 2; }

    // A fresh copy of the logged-in record, to be consumed by one server call.
    std::unique_ptr<TSonucBilgisi> BilgiKopyasi() const { return sbilgi.Kopya(); }
    // A clone of the main connection for a background task (made on the GUI thread,
    // used on the worker only).
    std::unique_ptr<ServerConnection> Klon() const { return bagc.Clone(); }

    // The customer selection has rewritten the current customer.
    void CariDegisti() { emit cariDegisti(); }

signals:
    void cariDegisti();
};

} // namespace dorvanto
